#pragma once
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "ShowFixture.h"
#include "controls/FxLabel.h"
#include "editors/custom/create_sequence.h"
#include "editors/custom/EditorView.h"
#include "editors/custom/GridCell.h"
#include "editors/custom/TestRuns.h"
#include "showdata/TempFiles.h"

namespace vp::test {

// An editor opened the way the title screen opens it, on a show of the program folder.
class EditorTest : public ShowTest {
 public:
  void SetUp() override {
    ShowTest::SetUp();
    editors::ResetEditorState();
    editors::SetShowRunner([this] { ++runs; });
  }
  void TearDown() override {
    delete editor.data();
    editors::SetShowRunner(nullptr);
    ShowTest::TearDown();
  }

  // Opens the editor on `active` ("NEW EDIT" for a new show) with EditorOpen set.
  editors::create_sequence* Open(const QString& active, const QString& saved = QStringLiteral("EMPTY")) {
    ActiveName() = active;
    forms::Hub().SavedShowName = saved;
    forms::Hub().EditorOpen = true;
    editor = new editors::create_sequence;
    editor->show();
    return editor;
  }
  // Writes a show of `count` slides as "Show.css" and opens the editor on it.
  editors::create_sequence* OpenShow(int count) {
    WriteShow(QStringLiteral("Show.css"), count);
    return Open(QStringLiteral("Show.css"));
  }

  editors::EditorView& View() { return editors::CurrentEditorView(); }
  QPushButton* Button(int i) { return editor->SSCommand1(i); }
  void Press(int i) { editor->SSCommand1_Click(i); }
  editors::GridCell* Cell(int row, int column) { return editor->Label1(7 * row + column); }
  void ClickCell(int row, int column) { QTest::mouseClick(Cell(row, column), Qt::LeftButton); }
  void DoubleClickCell(int row, int column) { QTest::mouseDClick(Cell(row, column), Qt::LeftButton); }
  // The grid rows painted as selected.
  std::vector<int> SelectedRows() {
    std::vector<int> rows;
    for (int r = 0; r < 10; ++r)
      if (Cell(r, 0)->Selected()) rows.push_back(r);
    return rows;
  }
  // Scrolls as the user does, by the scroll bar.
  void ScrollTo(int value) { editor->VScroll1->setValue(value); }

  QPointer<editors::create_sequence> editor;
  int runs = 0;
};

}  // namespace vp::test
