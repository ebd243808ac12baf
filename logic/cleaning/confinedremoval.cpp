#include "logic/cleaning/confinedremoval.h"

#include "logic/shellwords.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <optional>
#include <vector>

namespace logic::cleaning {

namespace {

// A word of a command line, split at blanks outside quotes, quotes and escapes kept, with
// where it stands in the line.
struct Word {
  QString text;
  qsizetype begin = 0;
  qsizetype end = 0;
};

std::vector<Word> words(const QString& line) {
  std::vector<Word> result;
  Word word;
  QChar quote;
  bool inWord = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quote.isNull() && (c == ' ' || c == '\t')) {
      if (inWord) word.end = i, result.push_back(word);
      word = Word();
      inWord = false;
      continue;
    }
    if (!inWord) word.begin = i;
    inWord = true;
    word.text += c;
    if (c == '\\' && quote != '\'' && i + 1 < line.size()) {
      word.text += line[++i];
    } else if (c == '"' || c == '\'') {
      if (quote.isNull())
        quote = c;
      else if (quote == c)
        quote = QChar();
    }
  }
  if (inWord) word.end = line.size(), result.push_back(word);
  return result;
}

// One piece of a path as the shell reads it: its plain name, whether an unquoted wildcard
// stands in it, and the piece again as shell text, quoted where the line quoted it.
struct Piece {
  QString name;
  bool wildcard = false;
  QString shellText;
};

struct Operand {
  std::vector<Piece> pieces;
  bool absolute = false;
};

Operand operand(const QString& word) {
  Operand op;
  op.absolute = word.startsWith('/');
  Piece piece;
  QChar quote;
  auto literal = [&piece](QChar c) {
    piece.name += c;
    piece.shellText += shellPath(QString(c));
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
      piece.shellText += c;
    } else {
      literal(c);
    }
  }
  endPiece();
  return op;
}

bool lstatLink(const QByteArray& localPath, bool* isLink) {
  struct stat st;
  if (::lstat(localPath.constData(), &st) != 0) return false;
  *isLink = S_ISLNK(st.st_mode);
  return true;
}

std::optional<QByteArray> linkText(const QByteArray& localPath) {
  char text[PATH_MAX];
  const ssize_t length = ::readlink(localPath.constData(), text, sizeof text);
  if (length <= 0) return std::nullopt;
  return QByteArray(text, length);
}

// The entry that `path` names, a spelling of another letter case looked through (again and
// again); nothing when it is a link that leads elsewhere.
std::optional<QString> entrySpelled(const QString& path, const LocalPath& local) {
  QString at = path;
  // A few spellings in a row are looked through; a ring of them leads nowhere useful.
  for (int hop = 0; hop < 8; ++hop) {
    const QByteArray localPath = QFile::encodeName(local(at));
    bool isLink = false;
    if (!lstatLink(localPath, &isLink) || !isLink) return at;
    const std::optional<QByteArray> text = linkText(localPath);
    if (!text) return std::nullopt;
    const QString target = QFile::decodeName(*text);
    const QString name = at.section('/', -1);
    if (target.contains('/') || target == name || target.compare(name, Qt::CaseInsensitive) != 0) return std::nullopt;
    at.chop(name.size());
    at += target;
  }
  return std::nullopt;
}

// Where an anchor, one of the system's own folders, lies with every link on its way followed;
// nothing when the links go round.
std::optional<QString> physicalAnchor(const QString& anchor, const LocalPath& local) {
  QStringList todo = anchor.split('/', Qt::SkipEmptyParts);
  QString done;
  for (int hops = 0; !todo.isEmpty();) {
    const QString name = todo.takeFirst();
    if (name == QLatin1String(".")) continue;
    if (name == QLatin1String("..")) {
      done.truncate(qMax<qsizetype>(0, done.lastIndexOf('/')));
      continue;
    }
    const QString next = done + '/' + name;
    const QByteArray localPath = QFile::encodeName(local(next));
    bool isLink = false;
    if (lstatLink(localPath, &isLink) && isLink) {
      const std::optional<QByteArray> text = linkText(localPath);
      if (!text || ++hops > 40) return std::nullopt;
      const QString target = QFile::decodeName(*text);
      todo = target.split('/', Qt::SkipEmptyParts) + todo;
      if (target.startsWith('/')) done.clear();
      continue;
    }
    done = next;
  }
  return done;
}

QStringList namesOf(const std::vector<Piece>& pieces, size_t count) {
  QStringList names;
  for (size_t k = 0; k < count; ++k) names << pieces[k].name;
  return names;
}

// The anchor whose pieces begin `pieces` the furthest, and how many pieces it takes; "/" takes none.
std::pair<QString, qsizetype> anchorOf(const QStringList& pieces, const QStringList& anchors) {
  std::pair<QString, qsizetype> best{QStringLiteral("/"), 0};
  for (const QString& anchor : anchors) {
    const QStringList own = anchor.split('/', Qt::SkipEmptyParts);
    if (own.size() > best.second && own.size() <= pieces.size() && pieces.mid(0, own.size()) == own)
      best = {anchor, own.size()};
  }
  return best;
}

}  // namespace

bool leadsElsewhere(const QString& path, const LocalPath& local) { return !entrySpelled(path, local).has_value(); }

ConfinedRemoval confineRemoval(const QString& commandLine, const QStringList& anchors, const LocalPath& local) {
  const std::vector<Word> w = words(commandLine);
  size_t i = 0;
  while (i < w.size() && w[i].text == QLatin1String("sudo")) ++i;
  if (i >= w.size() || w[i].text != QLatin1String("rm")) return {commandLine, {}};
  std::vector<const Word*> operands;
  for (++i; i < w.size(); ++i)
    if (!w[i].text.startsWith('-')) operands.push_back(&w[i]);
  // One absolute path, the last word, of plain pieces: anything else is not a line of ours.
  if (operands.size() != 1 || operands.front() != &w.back()) return {};
  const Operand op = operand(operands.front()->text);
  if (!op.absolute || op.pieces.empty()) return {};
  for (const Piece& piece : op.pieces)
    if (piece.name == QLatin1String(".") || piece.name == QLatin1String("..")) return {};

  // The folder the shell enters: the plain pieces before the first wildcard that a further
  // piece follows, else all but the last.
  size_t baseEnd = op.pieces.size() - 1;
  for (size_t k = 0; k + 1 < op.pieces.size(); ++k)
    if (op.pieces[k].wildcard) {
      baseEnd = k;
      break;
    }
  const QStringList spelled = namesOf(op.pieces, baseEnd);
  const auto [anchor, anchorPieces] = anchorOf(spelled, anchors);
  std::optional<QString> folder = physicalAnchor(anchor, local);
  if (!folder) return {{}, anchor};
  for (qsizetype k = anchorPieces; k < spelled.size(); ++k) {
    folder = entrySpelled(*folder + '/' + spelled[k], local);
    if (!folder) return {{}, '/' + spelled.mid(0, k + 1).join('/')};
  }
  if (folder->isEmpty()) folder = QStringLiteral("/");

  // cd -P -- FOLDER && [ "$(pwd -P)" = FOLDER ] && for d1 in WILDCARD; do (cd -P -- "$d1" &&
  // [ "$(pwd -P)" = FOLDER/"$d1" ] && sudo rm ... ./LAST); done
  const QString shellFolder = shellPath(*folder);
  auto entered = [](const QString& where, const QString& expected) {
    return QStringLiteral("cd -P -- %1 && [ \"$(pwd -P)\" = %2 ] && ").arg(where, expected);
  };
  QString line = entered(shellFolder, shellFolder);
  QString expected = *folder == QLatin1String("/") ? QString() : shellFolder;
  QString closing;
  for (size_t k = baseEnd; k + 1 < op.pieces.size(); ++k) {
    const QString var = QStringLiteral("d%1").arg(k - baseEnd + 1);
    expected += QStringLiteral("/\"$%1\"").arg(var);
    line += QStringLiteral("for %1 in %2; do (").arg(var, op.pieces[k].shellText);
    line += entered(QStringLiteral("\"$%1\"").arg(var), expected);
    closing += QStringLiteral("); done");
  }
  const Word& target = *operands.front();
  line += commandLine.left(target.begin) + QStringLiteral("./") + op.pieces.back().shellText + closing;
  return {line, {}};
}

}  // namespace logic::cleaning
