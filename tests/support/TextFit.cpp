#include "TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QToolButton>

namespace vp::test {
namespace {

// What a control shows of a text with mnemonics: "&&" is one '&', a single '&' marks the next
// character and is not drawn.
QString Visible(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

QString SizeText(QSize s) { return QString("%1x%2").arg(s.width()).arg(s.height()); }

QString RectText(const QRect& r) { return QString("%1,%2 %3").arg(r.x()).arg(r.y()).arg(SizeText(r.size())); }

// "root/child/control (Class)", from the object names.
QString NameOf(const QWidget* w, const QWidget* root) {
  QStringList names;
  for (const QWidget* at = w; at; at = at == root ? nullptr : at->parentWidget())
    names.prepend(at->objectName().isEmpty() ? QStringLiteral("?") : at->objectName());
  return names.join('/') + " (" + w->metaObject()->className() + ")";
}

class Checker {
 public:
  explicit Checker(QWidget* root) : root_(root) {}

  void Walk(QWidget* w) {
    if (w != root_ && (w->isWindow() || !w->isVisibleTo(root_))) return;
    Check(w);
    for (QObject* child : w->children())
      if (auto* cw = qobject_cast<QWidget*>(child)) Walk(cw);
  }

  std::vector<QString> problems;

 private:
  void Problem(const QWidget* w, const QString& text, const QString& what) {
    problems.push_back(NameOf(w, root_) + " \"" + text + "\": " + what);
  }

  // The room a text needs against the room it has.
  void Needs(const QWidget* w, const QString& text, QSize needed, QRect room) {
    if (needed.width() > room.width() || needed.height() > room.height())
      Problem(w, text, "needs " + SizeText(needed) + ", has " + SizeText(room.size()));
  }

  void Check(QWidget* w) {
    bool control = true;
    if (auto* label = qobject_cast<QLabel*>(w))
      control = CheckLabel(label);
    else if (auto* box = qobject_cast<QGroupBox*>(w))
      CheckGroupBox(box);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
      control = CheckButton(button);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
      CheckLineEdit(edit);
    else
      control = CheckDrawnControl(w);
    if (control && w != root_) CheckInsideParent(w);
  }

  bool CheckLabel(QLabel* label) {
    const QString text = label->text();
    if (text.isEmpty()) return false;
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
      QTextDocument doc;
      doc.setDefaultFont(label->font());
      doc.setDocumentMargin(0);
      doc.setHtml(text);
      if (label->wordWrap()) doc.setTextWidth(room.width());
      const QSize needed(int(std::ceil(label->wordWrap() ? doc.idealWidth() : doc.size().width())),
                         int(std::ceil(doc.size().height())));
      Needs(label, doc.toPlainText(), needed, room);
      return true;
    }
    const QString shown = label->buddy() ? Visible(text) : text;
    const QFontMetrics fm(label->font());
    const QSize needed =
        label->wordWrap()
            ? fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap | int(label->alignment()), shown).size()
            : fm.size(0, shown);
    Needs(label, shown, needed, room);
    return true;
  }

  bool CheckButton(QAbstractButton* button) {
    const QString text = Visible(button->text());
    if (text.isEmpty()) return false;
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    int margin = 0;
    if (qobject_cast<QCheckBox*>(button)) {
      contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<QRadioButton*>(button)) {
      contents = QStyle::SE_RadioButtonContents;
    } else if (auto* push = qobject_cast<QPushButton*>(button)) {
      if (push->autoDefault() || push->isDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
      margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, button);
    } else if (!qobject_cast<QToolButton*>(button)) {
      return false;
    }
    const QRect room = qobject_cast<QToolButton*>(button)
                           ? button->rect().adjusted(3, 3, -3, -3)
                           : button->style()->subElementRect(contents, &opt, button);
    QSize needed = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
    needed.rwidth() += margin;
    if (!button->icon().isNull()) needed.rwidth() += button->iconSize().width() + 4;
    Needs(button, text, needed, room);
    return true;
  }

  static QStyleOptionGroupBox GroupBoxOption(const QGroupBox* box) {
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (box->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    if (box->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (!box->title().isEmpty()) opt.subControls |= QStyle::SC_GroupBoxLabel;
    return opt;
  }

  void CheckGroupBox(QGroupBox* box) {
    const QStyleOptionGroupBox opt = GroupBoxOption(box);
    if (box->title().isEmpty()) return;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    const QString title = Visible(box->title());
    const QSize needed = QFontMetrics(box->font()).size(Qt::TextShowMnemonic, box->title());
    if (!box->rect().contains(label) || label.width() < needed.width())
      Problem(box, title, "title at " + RectText(label) + " needs " + SizeText(needed) + ", the box is " +
                              SizeText(box->size()));
  }

  void CheckLineEdit(QLineEdit* edit) {
    const int needed = edit->minimumSizeHint().height();
    if (edit->height() < needed)
      Problem(edit, edit->placeholderText(),
              "text needs a height of " + QString::number(needed) + ", has " + QString::number(edit->height()));
  }

  // One of our own controls: it says what its caption needs.
  bool CheckDrawnControl(QWidget* w) {
    const QVariant caption = w->property("caption");
    const QVariant size = w->property("textSize");
    if (!caption.isValid() || !size.isValid() || caption.toString().isEmpty()) return false;
    Needs(w, caption.toString(), size.toSize(), w->rect());
    return true;
  }

  void CheckInsideParent(QWidget* w) {
    QWidget* parent = w->parentWidget();
    if (!parent) return;
    QRect room = parent->rect();
    QString where = "its parent";
    if (auto* box = qobject_cast<QGroupBox*>(parent)) {
      const QStyleOptionGroupBox opt = GroupBoxOption(box);
      room = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, box);
      where = "the inside of its group box";
    }
    if (!room.contains(w->geometry()))
      Problem(w, ShownText(w), "lies at " + RectText(w->geometry()) + ", outside " + where + " " + RectText(room));
  }

  static QString ShownText(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return Visible(button->text());
    if (auto* box = qobject_cast<const QGroupBox*>(w)) return Visible(box->title());
    return w->property("caption").toString();
  }

  QWidget* root_;
};

}  // namespace

std::vector<QString> TextFitProblems(QWidget* root) {
  Checker checker(root);
  if (root) checker.Walk(root);
  return checker.problems;
}

QString TextFitReport(QWidget* root) {
  QStringList lines;
  for (const QString& p : TextFitProblems(root)) lines << p;
  return lines.join('\n');
}

}  // namespace vp::test
