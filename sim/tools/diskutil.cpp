// diskutil: the boot disk's information (with its S.M.A.R.T. status, setting "smart": ok, fail
// or unsupported), the partition map check and the permission check and repair of the boot volume.
#include "simenv.h"
#include "tool.h"

namespace sim::tools {

namespace {
// Accepts the whole boot disk by its identifier or its device node.
bool namesBootDisk(const QString& device) {
  return device == QLatin1String("disk0") || device == QLatin1String("/dev/disk0");
}
// The boot volume can also be named by its mount point "/".
bool namesBootVolume(const QString& device) {
  return device == QLatin1String("/") || device == QLatin1String("disk0s2") || device == QLatin1String("/dev/disk0s2");
}

int info(const QString& device) {
  // Any other device gets the not-found message and status 1.
  if (!namesBootDisk(device) && !namesBootVolume(device)) {
    complain(QStringLiteral("Could not find disk: %1").arg(device));
    return 1;
  }
  // An absent setting defaults to ok. After trimming, only "fail" and "unsupported" change the
  // status; every other value, including misspellings, prints as Verified.
  const QString state = sim::setting(QStringLiteral("smart"), QStringLiteral("ok")).trimmed();
  const QString smart = state == QLatin1String("fail")          ? QStringLiteral("Failing")
                        : state == QLatin1String("unsupported") ? QStringLiteral("Not Supported")
                                                                : QStringLiteral("Verified");
  // The whole disk and the volume each get their own fixed listing and share only the SMART line.
  if (namesBootDisk(device)) {
    // Each line is printed with %SMART% replaced by the chosen status; lines without the marker
    // print unchanged.
    for (const char* line :
         {"   Device Identifier:        disk0",
          "   Device Node:              /dev/disk0",
          "   Part of Whole:            disk0",
          "   Device / Media Name:      APPLE HDD HTS545050A7E362",
          "",
          "   Volume Name:              Not applicable (no file system)",
          "",
          "   Mounted:                  Not applicable (no file system)",
          "",
          "   File System:              None",
          "",
          "   Content (IOContent):      GUID_partition_scheme",
          "   OS Can Be Installed:      No",
          "   Media Type:               Generic",
          "   Protocol:                 SATA",
          "   SMART Status:             %SMART%",
          "",
          "   Total Size:               500.1 GB (500107862016 Bytes) (exactly 976773168 512-Byte-Units)",
          "   Volume Free Space:        Not applicable (no file system)",
          "   Device Block Size:        512 Bytes",
          "",
          "   Read-Only Media:          No",
          "   Read-Only Volume:         Not applicable (no file system)",
          "   Ejectable:                No",
          "",
          "   Whole:                    Yes",
          "   Internal:                 Yes",
          "   Solid State:              No",
          "   OS 9 Drivers:             No",
          "   Low Level Format:         Not supported",
          ""})
      say(QString::fromLatin1(line).replace(QLatin1String("%SMART%"), smart));
    return 0;
  }
  // The volume listing, reached for "/", disk0s2 or /dev/disk0s2.
  for (const char* line : {"   Device Identifier:        disk0s2",
                           "   Device Node:              /dev/disk0s2",
                           "   Part of Whole:            disk0",
                           "   Device / Media Name:      Macintosh HD",
                           "",
                           "   Volume Name:              Macintosh HD",
                           "   Escaped with Unicode:     Macintosh%FF%FE%20%00HD",
                           "",
                           "   Mounted:                  Yes",
                           "   Mount Point:              /",
                           "   Escaped with Unicode:     /",
                           "",
                           "   File System Personality:  Journaled HFS+",
                           "   Type (Bundle):            hfs",
                           "   Name (User Visible):      Mac OS Extended (Journaled)",
                           "   Journal:                  Journal size 40960 KB at offset 0xe8c000",
                           "   Owners:                   Enabled",
                           "",
                           "   SMART Status:             %SMART%",
                           ""})
    say(QString::fromLatin1(line).replace(QLatin1String("%SMART%"), smart));
  return 0;
}

// Takes no device, because runDiskutil has already checked that the target names the boot volume.
// It prints a fixed sequence of progress lines through sayPaced and returns 0.
int verifyDisk() {
  sayPaced({QStringLiteral("Started partition map verification on disk0"), QStringLiteral("Checking prerequisites"),
            QStringLiteral("Checking the partition list"), QStringLiteral("Checking the partition map size"),
            QStringLiteral("Checking for an EFI system partition"),
            QStringLiteral("Checking the EFI system partition's size"),
            QStringLiteral("Checking the EFI system partition's file system"),
            QStringLiteral("Checking all HFS data partition loader spaces"),
            QStringLiteral("Checking Core Storage Physical Volume partitions"),
            QStringLiteral("The partition map appears to be OK"),
            QStringLiteral("Finished partition map verification on disk0")});
  return 0;
}

int permissions(bool repair) {
  // Repair and verify differ only in wording: "Repaired X; should be" against "Permissions differ
  // on X, should be", plus the completion line.
  const QString differ = repair ? QStringLiteral("Repaired") : QStringLiteral("Permissions differ on");
  const QString should = repair ? QStringLiteral("; should be") : QStringLiteral(", should be");
  // The user-differs line and the SUID warning read the same in both modes, and the same paths are
  // listed either way.
  sayPaced(
      {QStringLiteral("Started verify/repair permissions on disk0s2 Macintosh HD"),
       QStringLiteral("%1 \"System/Library/Frameworks/CoreServices.framework/Frameworks/LaunchServices.framework\"%2 "
                      "lrwxr-xr-x , they are drwxr-xr-x .")
           .arg(differ, should),
       QStringLiteral("%1 \"usr/lib/pam/pam_afpmount.so.2\"%2 -rwxr-xr-x , they are -rw-r--r-- .").arg(differ, should),
       QStringLiteral("User differs on \"private/var/db/locationd/clients.plist\"; should be 205; user is 0."),
       QStringLiteral("%1 \"Library/Printers/Canon/BJPrinter/Resources/BJNP/BJPrinterUtility2.app\"%2 drwxrwxr-x , "
                      "they are drwxr-xr-x .")
           .arg(differ, should),
       QStringLiteral("%1 \"Applications/iTunes.app\"%2 drwxrwxr-x , they are drwxr-xr-x .").arg(differ, should),
       QStringLiteral(
           "Warning: SUID file \"System/Library/CoreServices/RemoteManagement/ARDAgent.app/Contents/MacOS/ARDAgent\" "
           "has been modified and will not be repaired."),
       repair ? QStringLiteral("Permissions repair complete") : QStringLiteral("Permissions verification complete"),
       QStringLiteral("Finished verify/repair permissions on disk0s2 Macintosh HD")});
  return 0;
}
}  // namespace

int runDiskutil(const QStringList& args) {
  // Every verb takes exactly one device, so any other argument count is refused.
  if (args.size() != 2) return refuseUnknownCall("diskutil", args);
  // The tool takes its verbs in any letter case.
  const QString verb = args[0].toLower();
  // Only the verb is lowercased. The device is matched as given, so "info /DEV/DISK0" reports that
  // the disk cannot be found.
  const QString target = args[1];
  if (verb == QLatin1String("info")) return info(target);
  // The checks accept only the boot volume: "verifyDisk disk0" names the disk, fails
  // namesBootVolume and falls through to refuseUnknownCall.
  if (verb == QLatin1String("verifydisk") && namesBootVolume(target)) return verifyDisk();
  if (verb == QLatin1String("verifypermissions") && namesBootVolume(target)) return permissions(false);
  if (verb == QLatin1String("repairpermissions") && namesBootVolume(target)) return permissions(true);
  // Unknown verbs, and known check verbs given a device other than the boot volume, end here.
  return refuseUnknownCall("diskutil", args);
}

}  // namespace sim::tools
