#pragma once
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace vp::forms {

// The name of the help file and the keyword command that opens it at a topic.
inline const QString kHelpFileName = QStringLiteral("vmplexa.hlp");
inline constexpr int kHelpKey = 257;

// The help window: one per process, resizable, showing the help file (HTML with an anchor
// per keyword) at a topic. It is not one of the program's forms: it never keeps the program
// alive and closes with the last of them.
class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  static HelpWindow& Instance();
  // Shows `path` at `keyword`; false when the file cannot be read.
  bool Open(const QString& path, const QString& keyword);
  QString Keyword() const { return keyword_; }
  QTextBrowser* Browser() const { return browser_; }

 private:
  HelpWindow();
  QTextBrowser* browser_;
  QString keyword_;
};

// A help button's action: the help file at `keyword` ("Contents", "Random", "Global Options",
// "Border", "Custom", "Delay", "Audio"). A missing file gives a message naming where it was
// looked for.
void ShowHelp(const QString& keyword, QWidget* parent = nullptr);

}  // namespace vp::forms
