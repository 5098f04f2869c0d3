/*
 * Checks how TeacherMode steps through its list of codes and what it keeps in storage. The index
 * of the code in force decides which codes pass and which suffix is shown. That index outlives the
 * object through storage, while teacher mode itself is off again after Quit.
 */
#include "account/session/teacher_mode.h"
#include "foundation/storage/memory_data_storage.h"

#include <gtest/gtest.h>

namespace Account {
namespace {

TEST(TeacherCodes, PassInOrderUntilTheResetCodeBringsTheFirstBack)
{
    // The steps share one object, so each depends on those before it. 22222 moves the index from 0
    // to 1, shown as \": 2\"; 12345 is in no list and changes nothing; 33333, the last code,
    // passes and returns the index to 0 instead of moving it to 2.
    const struct {
        int typed;
        bool passes;
        const char* suffixAfter;
    } steps[] = {
        {11111, true, ""},                        // the code in force
        {22222, true, ": 2"},                     // a later code takes over
        {11111, false, ": 2"},                    // an earlier one no longer opens
        {12345, false, ": 2"}, {33333, true, ""}, // the reset code brings the first back
        {11111, true, ""},
    };
    Yarv::Persistence::MemoryDataStorage storage;
    TeacherMode teacherMode{storage, {.codes = {11111, 22222, 33333}}};
    teacherMode.Initialize();
    int codeChanges = 0;
    const auto changes = teacherMode.OnTeacherCodeChanged().Subscribe([&] { ++codeChanges; });
    for (const auto& step : steps) {
        EXPECT_EQ(teacherMode.CheckCode(step.typed), step.passes) << step.typed;
        EXPECT_EQ(teacherMode.GetHumanizedCodeIndex(), step.suffixAfter) << step.typed;
    }
    // One change for 22222 and one for 33333. Typing the code already in force, or a refused one,
    // raises none.
    EXPECT_EQ(codeChanges, 2);
    // CheckCode only judges the code; switching the mode on takes TryToActivate or SetActive.
    EXPECT_FALSE(teacherMode.Active());
    EXPECT_EQ(storage.Get<TeacherMode::State>(TeacherMode::StorageKey)->currentCodeIndex, 0);
}

TEST(TeacherCodes, AnEmptyListOpensNothingAndAnIndexBeyondTheListReadsAsTheFirst)
{
    Yarv::Persistence::MemoryDataStorage storage;
    TeacherMode none{storage, {.codes = {}}};
    // Zero is tried so that an empty list cannot match a default value by accident.
    EXPECT_FALSE(none.CheckCode(0));
    EXPECT_FALSE(none.TryToActivate(0));
    EXPECT_EQ(none.CodeReset(), std::nullopt);

    TeacherMode shortened{storage, {.codes = {11111, 22222}}};
    // With two codes the valid indexes are 0 and 1, so 7 and -3 fall off either end.
    for (const int stored : {7, -3}) {
        shortened.SetState({.active = false, .currentCodeIndex = stored});
        EXPECT_EQ(shortened.GetHumanizedCodeIndex(), "") << stored;
        EXPECT_TRUE(shortened.CheckCode(11111)) << stored;
    }
}

TEST(TeacherCodes, ACodeSwitchesTeacherModeOnAndTheSwitchSavesEvenWhenUnchanged)
{
    Yarv::Persistence::MemoryDataStorage storage;
    TeacherMode teacherMode{storage, {.codes = {11111, 22222, 33333}}};
    std::vector<bool> changes;
    const auto subscription = teacherMode.OnTeacherModeChanged().Subscribe([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(teacherMode.TryToActivate(99999));
    EXPECT_FALSE(storage.HasKey(TeacherMode::StorageKey));
    EXPECT_TRUE(teacherMode.TryToActivate(22222));
    // Removing the key makes the next save visible. The mode is already on, so SetActive(true)
    // changes nothing and raises no event, yet it must write the whole state again, index
    // included.
    storage.DeleteKey(TeacherMode::StorageKey);
    teacherMode.SetActive(true);
    EXPECT_TRUE(storage.HasKey(TeacherMode::StorageKey));
    teacherMode.Quit();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    TeacherMode restarted{storage, {.codes = {11111, 22222, 33333}}};
    restarted.Initialize();
    EXPECT_EQ(restarted.GetHumanizedCodeIndex(), ": 2");
    EXPECT_FALSE(restarted.Active());
}

} // namespace
} // namespace Account
