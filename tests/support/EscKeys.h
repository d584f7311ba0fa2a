#pragma once
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "forms/Form.h"
#include "forms/HubFlags.h"

namespace vp::test {

// Presses Esc with the focus on each of `focused` and expects the editor to stay open.
template <typename Editor>
void ExpectEscKeepsEditorOpen(const QPointer<Editor>& editor, const std::vector<std::pair<const char*, QWidget*>>& focused) {
  for (const auto& [what, widget] : focused) {
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_TRUE(editor) << what;
    EXPECT_FALSE(editor->IsUnloading()) << what;
    EXPECT_TRUE(forms::Hub().EditorOpen) << what;
  }
}

}  // namespace vp::test
