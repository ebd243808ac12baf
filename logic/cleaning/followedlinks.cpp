#include "logic/cleaning/followedlinks.h"

#include <QFile>
#include <QStringList>

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace logic::cleaning {

namespace {

// One piece of a path as the shell reads it: its plain name, and, when an unquoted wildcard
// stands in it, its pattern for fnmatch (quoted and escaped characters stand for themselves).
struct Piece {
  QString name;
  bool wildcard = false;
  QString pattern;
};

struct Operand {
  std::vector<Piece> pieces;
  bool trailingSlash = false;
};

// The words of a command line, split at blanks outside quotes, quotes and escapes kept.
QStringList words(const QString& line) {
  QStringList result;
  QString word;
  QChar quote;
  bool inWord = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quote.isNull() && (c == ' ' || c == '\t')) {
      if (inWord) result << word;
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    word += c;
    if (c == '\\' && quote != '\'' && i + 1 < line.size()) {
      word += line[++i];
    } else if (c == '"' || c == '\'') {
      if (quote.isNull())
        quote = c;
      else if (quote == c)
        quote = QChar();
    }
  }
  if (inWord) result << word;
  return result;
}

Operand operand(const QString& word) {
  Operand op;
  Piece piece;
  QChar quote;
  auto literal = [&piece](QChar c) {
    piece.name += c;
    if (c == '*' || c == '?' || c == '[' || c == '\\') piece.pattern += '\\';
    piece.pattern += c;
  };
  auto endPiece = [&] {
    if (!piece.name.isEmpty() || piece.wildcard) op.pieces.push_back(piece);
    piece = Piece();
  };
  for (qsizetype i = 0; i < word.size(); ++i) {
    const QChar c = word[i];
    if (c == '/') {
      endPiece();
    } else if (quote.isNull() && c == '\\' && i + 1 < word.size()) {
      literal(word[++i]);
    } else if (quote == '"' && c == '\\' && i + 1 < word.size() && QStringLiteral("$`\"\\").contains(word[i + 1])) {
      literal(word[++i]);
    } else if ((c == '"' || c == '\'') && (quote.isNull() || quote == c)) {
      quote = quote.isNull() ? c : QChar();
    } else if (quote.isNull() && (c == '*' || c == '?' || c == '[')) {
      piece.wildcard = true;
      piece.name += c;
      piece.pattern += c;
    } else {
      literal(c);
    }
  }
  op.trailingSlash = word.endsWith('/');
  endPiece();
  return op;
}

// The names in the folder at `localFolder` that `pattern` matches as the shell matches them:
// a leading dot only where the pattern spells it.
QStringList matches(const QString& localFolder, const QString& pattern) {
  QStringList found;
  DIR* dir = ::opendir(QFile::encodeName(localFolder).constData());
  if (!dir) return found;
  const QByteArray wanted = QFile::encodeName(pattern);
  while (const dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
    if (::fnmatch(wanted.constData(), name, FNM_PERIOD) == 0) found << QFile::decodeName(name);
  }
  ::closedir(dir);
  found.sort();
  return found;
}

QString followedBy(const Operand& op, const LocalPath& local) {
  QStringList reached{QString()};
  for (size_t k = 0; k < op.pieces.size(); ++k) {
    const Piece& piece = op.pieces[k];
    if (!piece.wildcard) {
      for (QString& path : reached) path += '/' + piece.name;
      continue;
    }
    const bool last = k + 1 == op.pieces.size() && !op.trailingSlash;
    QStringList next;
    for (const QString& folder : std::as_const(reached)) {
      // The folder whose entries the wildcard takes is entered.
      if (leadsElsewhere(folder, local)) return folder;
      for (const QString& name : matches(local(folder), piece.pattern)) {
        const QString match = folder + '/' + name;
        // A match that a further piece follows is entered too; a last one is removed itself.
        if (!last && leadsElsewhere(match, local)) return match;
        next << match;
      }
    }
    reached = next;
  }
  // The folder a named entry is removed from is entered, and so is an entry named with a
  // trailing "/".
  const bool named = !op.pieces.empty() && !op.pieces.back().wildcard;
  for (const QString& path : std::as_const(reached)) {
    const QString folder = path.left(path.lastIndexOf('/'));
    if (named && !folder.isEmpty() && leadsElsewhere(folder, local)) return folder;
    if (op.trailingSlash && leadsElsewhere(path, local)) return path;
  }
  return {};
}

}  // namespace

bool leadsElsewhere(const QString& path, const LocalPath& local) {
  QString at = path;
  // A few spellings in a row are looked through; a ring of them leads nowhere useful.
  for (int hop = 0; hop < 8; ++hop) {
    const QByteArray localPath = QFile::encodeName(local(at));
    struct stat st;
    if (::lstat(localPath.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    char text[PATH_MAX];
    const ssize_t length = ::readlink(localPath.constData(), text, sizeof text);
    if (length <= 0) return true;
    const QString target = QFile::decodeName(QByteArray(text, length));
    const QString name = at.section('/', -1);
    if (target.contains('/') || target == name || target.compare(name, Qt::CaseInsensitive) != 0) return true;
    at.chop(name.size());
    at += target;
  }
  return true;
}

QString followedLink(const QString& commandLine, const LocalPath& local) {
  const QStringList w = words(commandLine);
  qsizetype i = 0;
  while (i < w.size() && w[i] == QLatin1String("sudo")) ++i;
  if (i >= w.size() || w[i] != QLatin1String("rm")) return {};
  for (++i; i < w.size(); ++i) {
    if (w[i].startsWith('-')) continue;
    const QString link = followedBy(operand(w[i]), local);
    if (!link.isEmpty()) return link;
  }
  return {};
}

}  // namespace logic::cleaning
