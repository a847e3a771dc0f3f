// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/data_source.h"
#include "controls/db_edit.h"
#include "store/catalogue.h"
#include "tests/support/failure_of.h"
#include "tests/views/views_fixture.h"

#include <gtest/gtest.h>

namespace hk::test {
namespace {

// A bound edit over the first day of the first challenge (2009/07/01, 8000 steps).
class BoundEdit : public ::testing::Test {
protected:
    BoundEdit() { reread(); }
    void reread() { query_->reopen(sql::kNowChaSort, {{"cha_count", FieldValue::integer(1)}}); }
    void setSteps(int steps) {
        Query update(
            QStringLiteral("upd"), store_.database(),
            QStringLiteral(R"(update "kztorvan:kzrecord" set rcd_footstep=%1 where rcd_dateInt=20090701)")
                .arg(steps));
        update.execute();
    }

    ViewsStore store_;
    std::unique_ptr<Query> query_ = store_.open(sql::kNowChaSort);
    DataSource source_{QStringLiteral("dso"), *query_};
    DbEdit edit_{QStringLiteral("dbe"), source_, QStringLiteral("rcd_footstep"), nullptr};
};

TEST_F(BoundEdit, FollowsEveryReadingAndAFailedOneEmptiesIt) {
    ASSERT_EQ(edit_.text(), "8000");
    setSteps(9100);
    reread();
    EXPECT_EQ(edit_.text(), "9100");
    EXPECT_FALSE(failureOf([&] { query_->reopen(R"(select * from "kztorvan:nosuch")"); }).isEmpty());
    EXPECT_EQ(edit_.text(), "");
    reread();
    EXPECT_EQ(edit_.text(), "9100");
}

TEST_F(BoundEdit, AReadingThatKeepsTheTextStillEndsASelectionAndWhatWasTyped) {
    edit_.setReadOnly(true);
    edit_.selectAll();
    ASSERT_TRUE(edit_.hasSelectedText());
    reread();
    EXPECT_EQ(edit_.text(), "8000");
    EXPECT_FALSE(edit_.hasSelectedText());
    EXPECT_EQ(edit_.cursorPosition(), 0);

    // Typed away and back to the same text: the reading still ends the typing, undo and all.
    edit_.setReadOnly(false);
    edit_.setText("8000");
    edit_.end(false);
    edit_.backspace();
    edit_.insert("0");
    ASSERT_TRUE(edit_.isUndoAvailable());
    reread();
    EXPECT_EQ(edit_.text(), "8000");
    EXPECT_FALSE(edit_.isUndoAvailable());
    EXPECT_EQ(edit_.cursorPosition(), 0);

    // Typed, then locked: a read-only edit offers no undo, yet what was typed must end.
    edit_.end(false);
    edit_.backspace();
    edit_.insert("0");
    edit_.setReadOnly(true);
    reread();
    edit_.setReadOnly(false);
    EXPECT_FALSE(edit_.isModified());
    EXPECT_FALSE(edit_.isUndoAvailable());
}

} // namespace
} // namespace hk::test
