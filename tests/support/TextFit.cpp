/*
 * Measures the texts of a widget tree and reports those that are cut off. Checker walks down from
 * the root, and for each widget that would show it works out the size its text needs, the room the
 * style leaves and the rectangle where the text lands. The needed size is compared with the room
 * first, then the rectangle with the parent's area. Problems gather in one list in the order of
 * the walk, so one widget can add two lines.
 */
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
#include <cmath>
#include <optional>

namespace vp::test {
namespace {

// What a control shows of a text with mnemonics: "&&" is one '&', a single '&' marks the next
// character and is not drawn.
QString Visible(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Stepping over the '&' and then copying whatever follows handles both cases: "&File" gives
    // "File" and "A && B" gives "A & B". An '&' at the very end has nothing to mark and is kept.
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
  // Climbs from the control and stops after root, prepending so that root comes first. A widget
  // without an object name appears as "?", which keeps the depth readable.
  for (const QWidget* at = w; at; at = at == root ? nullptr : at->parentWidget())
    names.prepend(at->objectName().isEmpty() ? QStringLiteral("?") : at->objectName());
  return names.join('/') + " (" + w->metaObject()->className() + ")";
}

// Where a text of `needed` size is drawn in `room` with `alignment` (beyond the room when it
// does not fit).
QRect Placed(QSize needed, const QRect& room, Qt::Alignment alignment, const QWidget* w) {
  // The layout direction matters here: with a right-to-left layout, left alignment places the text
  // at the right.
  return QStyle::alignedRect(w->layoutDirection(), alignment, needed, room);
}

// One pass over one tree. The root is the reference for visibility, for the names in the report
// and for where the parent check stops.
class Checker {
 public:
  explicit Checker(QWidget* root) : root_(root) {}

  void Walk(QWidget* w) {
    // Windows below the root have a surface of their own, so they are skipped with all their
    // children. isVisibleTo asks whether the widget would show if the root did, so the root itself
    // need not be on screen.
    if (w != root_ && (w->isWindow() || !w->isVisibleTo(root_))) return;
    Check(w);
    for (QObject* child : w->children())
      if (auto* cw = qobject_cast<QWidget*>(child)) Walk(cw);
  }

  std::vector<QString> problems;

 private:
  // A text shown by a control: what it says and where it is drawn, in the control's coordinates.
  struct Shown {
    QString text;
    QRect at;
  };

  void Problem(const QWidget* w, const QString& text, const QString& what) {
    problems.push_back(NameOf(w, root_) + " \"" + text + "\": " + what);
  }

  // The room a text needs against the room it has.
  void Needs(const QWidget* w, const QString& text, QSize needed, QRect room) {
    // An exact fit passes; only a text larger than its room in either direction is a problem.
    if (needed.width() > room.width() || needed.height() > room.height())
      Problem(w, text, "needs " + SizeText(needed) + ", has " + SizeText(room.size()));
  }

  void Check(QWidget* w) {
    std::optional<Shown> shown;
    if (auto* label = qobject_cast<QLabel*>(w))
      shown = CheckLabel(label);
    else if (auto* box = qobject_cast<QGroupBox*>(w))
      shown = CheckGroupBox(box);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
      shown = CheckButton(button);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
      shown = CheckLineEdit(edit);
    else
      shown = CheckDrawnControl(w);
    // The root's own parent lies outside the tree being judged, so the root is not held against
    // it.
    if (shown && w != root_) CheckInsideParent(w, *shown);
  }

  std::optional<Shown> CheckLabel(QLabel* label) {
    const QString text = label->text();
    if (text.isEmpty()) return std::nullopt;
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    // Follows QLabel's own choice: AutoText counts as rich only when the text looks like markup.
    // Measuring markup as plain text would count the tags as characters.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    // A label treats '&' as a mnemonic only when it has a buddy; otherwise the '&' is drawn and
    // needs room.
    QString shownText = label->buddy() ? Visible(text) : text;
    QSize needed;
    if (rich) {
      QTextDocument doc;
      doc.setDefaultFont(label->font());
      // A QTextDocument has a margin by default, which would make each text seem larger than the
      // label draws it.
      doc.setDocumentMargin(0);
      doc.setHtml(text);
      // Wrapping at the room's width makes the height the thing that grows. idealWidth can still
      // exceed that width when a single word is too long to break, and this shows up as a width
      // problem.
      if (label->wordWrap()) doc.setTextWidth(room.width());
      needed = QSize(int(std::ceil(label->wordWrap() ? doc.idealWidth() : doc.size().width())),
                     int(std::ceil(doc.size().height())));
      shownText = doc.toPlainText();
    } else {
      const QFontMetrics fm(label->font());
      // The height of 1 << 20 is in effect unlimited, so only the width decides where lines break.
      // Without word wrap, size() still honours line breaks in the text.
      needed = label->wordWrap() ? fm.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                   Qt::TextWordWrap | int(label->alignment()), shownText)
                                       .size()
                                 : fm.size(0, shownText);
    }
    Needs(label, shownText, needed, room);
    return Shown{shownText, Placed(needed, room, label->alignment(), label)};
  }

  std::optional<Shown> CheckButton(QAbstractButton* button) {
    const QString text = Visible(button->text());
    if (text.isEmpty()) return std::nullopt;
    // The style works out the contents rectangle from this option, so the option must describe the
    // button as it stands.
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    Qt::Alignment alignment = Qt::AlignCenter;
    int margin = 0;
    if (qobject_cast<QCheckBox*>(button)) {
      contents = QStyle::SE_CheckBoxContents;
      alignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (qobject_cast<QRadioButton*>(button)) {
      contents = QStyle::SE_RadioButtonContents;
      alignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (auto* push = qobject_cast<QPushButton*>(button)) {
      // A style may reserve a frame for the default button, which shrinks the room for the text.
      if (push->autoDefault() || push->isDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
      margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, button);
    } else if (!qobject_cast<QToolButton*>(button)) {
      // Other kinds of button have no known contents rectangle here, so they are not measured.
      return std::nullopt;
    }
    // A tool button's room is its rectangle less 3 pixels on each side: 60x24 leaves 54x18.
    const QRect room = qobject_cast<QToolButton*>(button)
                           ? button->rect().adjusted(3, 3, -3, -3)
                           : button->style()->subElementRect(contents, &opt, button);
    QSize needed = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
    // The icon takes its width plus a gap of 4. With a text of 40, an icon of 16 and a margin of
    // 6, the width needed is 40 + 16 + 4 + 6 = 66.
    if (!button->icon().isNull()) needed.rwidth() += button->iconSize().width() + 4;
    Needs(button, text, needed + QSize(margin, 0), room);
    // The margin is left out of the placed rectangle because nothing is drawn in it.
    return Shown{text, Placed(needed, room, alignment, button)};
  }

  // Built by hand because QGroupBox keeps its own initStyleOption protected. The title check and
  // the check of the box's children share it, so both see the same frame and title.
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

  std::optional<Shown> CheckGroupBox(QGroupBox* box) {
    if (box->title().isEmpty()) return std::nullopt;
    const QStyleOptionGroupBox opt = GroupBoxOption(box);
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    const QString title = Visible(box->title());
    const QSize needed = QFontMetrics(box->font()).size(Qt::TextShowMnemonic, box->title());
    // Two separate failures: the title rectangle leaves the box, or it is narrower than the title.
    if (!box->rect().contains(label) || label.width() < needed.width())
      Problem(box, title, "title at " + RectText(label) + " needs " + SizeText(needed) + ", the box is " +
                              SizeText(box->size()));
    return Shown{title, label};
  }

  std::optional<Shown> CheckLineEdit(QLineEdit* edit) {
    // Only the height is judged, since a one-line box scrolls text that is too wide. The whole
    // control is returned as the text's place, so a parent that cuts off the box is reported as
    // well.
    const int needed = edit->minimumSizeHint().height();
    if (edit->height() < needed)
      Problem(edit, edit->placeholderText(),
              "text needs a height of " + QString::number(needed) + ", has " + QString::number(edit->height()));
    return Shown{edit->placeholderText(), edit->rect()};
  }

  // One of our own controls: it says where its characters stand.
  std::optional<Shown> CheckDrawnControl(QWidget* w) {
    const QVariant caption = w->property("caption");
    const QVariant bounds = w->property("textBounds");
    // Plain containers and other widgets without both properties drop out here.
    if (!caption.isValid() || !bounds.isValid() || caption.toString().isEmpty()) return std::nullopt;
    const QRect at = bounds.toRect();
    if (!w->rect().contains(at))
      Problem(w, caption.toString(), "drawn at " + RectText(at) + ", beyond the control's " + SizeText(w->size()));
    return Shown{caption.toString(), at};
  }

  // The text must show inside its parent too: not cut off by it, nor (in a group box) drawn over
  // the box's frame or title.
  void CheckInsideParent(QWidget* w, const Shown& shown) {
    QWidget* parent = w->parentWidget();
    if (!parent || shown.at.isEmpty()) return;
    QRect room = parent->rect();
    QString where = "its parent";
    if (auto* box = qobject_cast<QGroupBox*>(parent)) {
      const QStyleOptionGroupBox opt = GroupBoxOption(box);
      // Inside a group box the room is smaller than the parent's rectangle, as frame and title
      // take their share.
      room = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, box);
      where = "the inside of its group box";
    }
    // Moves the text into the parent's coordinates. A text 40 wide at x 2 in a control at x 70
    // reaches to 112, so a parent 100 wide cuts it off although it fits its control.
    const QRect at = shown.at.translated(w->pos());
    if (!room.contains(at))
      Problem(w, shown.text, "text at " + RectText(at) + ", outside " + where + " " + RectText(room));
  }

  QWidget* root_;
};

}  // namespace

std::vector<QString> TextFitProblems(QWidget* root) {
  Checker checker(root);
  // A null root gives an empty list, the same answer as a tree where every text fits.
  if (root) checker.Walk(root);
  return checker.problems;
}

QString TextFitReport(QWidget* root) {
  QStringList lines;
  for (const QString& p : TextFitProblems(root)) lines << p;
  return lines.join('\n');
}

}  // namespace vp::test
