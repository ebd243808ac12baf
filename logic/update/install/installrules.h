#pragma once
// Rules of verifying, unpacking and installing the downloaded update: the digest comparison,
// the command lines, the place in the Trash and the meaning of the install script's answer.
#include <QByteArray>
#include <QString>

namespace logic::update::install {

// The MD5 digest of `content` as 32 lower-case hexadecimal digits.
QString md5Hex(const QByteArray& content);
// Whether the digest computed from the archive is the one the feed gives: letter case is
// ignored and nothing else (a blank or line end makes them differ; an empty one never matches).
bool digestsMatch(const QString& computed, const QString& expected);

// Unpacks the archive into the folder, overwriting without asking, and removes the
// "__MACOSX" folder an archive may bring along. Both paths enter as one shell word each.
QString unpackCommand(const QString& archive, const QString& folder);

// The name the replaced application gets in the Trash: "Velmora (2.1.0).app".
QString trashTargetName(const QString& name, const QString& currentVersion);

// The version a bundle gives itself: the text of "CFBundleShortVersionString" in the top
// dictionary of its Contents/Info.plist (an XML property list); empty when it gives none or
// the text is no property list.
QString bundleVersion(const QByteArray& infoPlist);

enum class InstallAnswer { Unauthorized, Ok, Error, Unknown };
// The install script's answer, letter case ignored; anything but the three words (a trailing
// line end included) is Unknown.
InstallAnswer installAnswerOf(const QString& answer);

// Ends every process of the application's own name, then opens the bundle (given as a shell
// word) as a new instance.
QString relaunchCommand(const QString& applicationName, const QString& bundleShellPath);

}  // namespace logic::update::install
