/*
 * Checks the lookups that choose an effect, a sound, a break timing or a piece of art for a tile.
 * Each test fills a table by hand, asks for keys that match exactly, partly or not at all, and
 * reads back which row answered. The fallbacks differ from table to table, so what holds for one
 * cannot be assumed for another. The graphic database also needs BuildTables after its rows are
 * set and before any lookup.
 */
#include "board_view/effects/tile_break_settings.h"
#include "board_view/effects/tile_effect_tables.h"
#include "board_view/graphics/tile_graphic_database.h"
#include "support/log_recorder.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

VFXGroup Named(std::string asset) {
    return {.assets = {std::move(asset)}};
}

// The asset doubles as the row's name, so the string that Found returns tells which row was
// chosen.
TileBreakVFXRow Row(TileColor color, TileType type, std::uint8_t life, std::string asset) {
    return {.name = asset, .TileColor = color, .BreakType = type, .life = life, .vfxGroup = Named(asset)};
}

// An invalid group has no asset to read, so it gets a word of its own that the expectations can
// compare.
std::string Found(const VFXGroup& group) {
    return group.IsValid() ? group.assets.front() : "nothing";
}

TEST(TileEffectTables, ABreakEffectIsFoundFromTheExactRowToTheLoosest) {
    TileBreakVFX table;
    // The general row stands first on purpose: a lookup that took the first fitting row would
    // return it for a red RowClear in place of "red row".
    table.data = {
        Row(TileColor::All, TileType::RowClear, 0, "any row"),
        Row(TileColor::Red, TileType::RowClear, 0, "red row"),
        Row(TileColor::Red, TileType::ColumnClear | TileType::RowClear, 0, "red line"),
        Row(TileColor::None, TileType::SpecialTile, 0, "two specials"),
        Row(TileColor::Green, TileType::Basic, 0, "green"),
    };
    struct Case {
        const char* name;
        TileColor color;
        TileType type;
        std::uint8_t life;
        const char* wanted;
    };
    // Each case drops one more demand. Red ColumnClear has no row of its own but shares a bit with
    // "red line"; green at life 2 uses the row of life 0; purple Multiplier fits no colour or kind
    // and ends at "any row".
    const Case cases[] = {
        {"an exact row wins over an earlier general one", TileColor::Red, TileType::RowClear, 0, "red row"},
        {"a general colour serves the others", TileColor::Yellow, TileType::RowClear, 0, "any row"},
        {"a shared type bit is looser than an exact type", TileColor::Red, TileType::ColumnClear, 0,
         "red line"},
        {"the pair of specials", TileColor::None, TileType::SpecialTile, 0, "two specials"},
        {"a damaged tile falls back on life 0", TileColor::Green, TileType::Basic, 2, "green"},
        {"at last any row with a colour and a kind", TileColor::Purple, TileType::Multiplier, 0, "any row"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(table.GetClosestBreakTypeVFX(c.color, c.type, c.life)), c.wanted) << c.name;
}

TEST(TileEffectTables, SoundsHaveNoSecondPassAtLifeZeroButDecoratorSoundsDo) {
    TileBreakSFX table;
    table.tileEffects = {{.name = "green",
                          .TileColor = TileColor::Green,
                          .BreakType = TileType::Basic,
                          .life = 0,
                          .sfxGroup = SoundGroup("pop")}};
    table.decoratorEffects = {{.name = "lockbox",
                               .DecoratorType = TileDecoratorType::Lockbox,
                               .life = 0,
                               .sfxGroup = SoundGroup("clank")}};
    EXPECT_TRUE(table.GetClosestTileSFX(TileColor::Green, TileType::Basic, 0).HasSound());
    // In the table of break visuals the same key, green Basic at life 2, does fall back on life 0;
    // here it finds no sound.
    EXPECT_FALSE(table.GetClosestTileSFX(TileColor::Green, TileType::Basic, 2).HasSound());
    // A jail shares its bit with the lockbox.
    EXPECT_TRUE(table.GetClosestDecoratorSFX(TileDecoratorType::Jail, 3).HasSound());
}

TEST(TileEffectTables, DecoratorEffectsPreferTheExactTypeAndLife) {
    TileDecoratorBreakVFX table;
    table.data = {{.TileType = TileDecoratorType::Lockbox, .life = 1, .vfxGroup = Named("lockbox 1")},
                  {.TileType = TileDecoratorType::Jail, .life = 2, .vfxGroup = Named("jail 2")}};
    EXPECT_EQ(Found(table.GetClosestVFX(TileDecoratorType::Jail, 2)), "jail 2");
    // The same life counts for more than the same type: the jail row has life 2, so the lockbox
    // row of life 1 answers.
    EXPECT_EQ(Found(table.GetClosestVFX(TileDecoratorType::Jail, 1)), "lockbox 1")
        << "a shared bit at the same life";
    // With no row of life 3, the first row sharing a bit is taken, even though a later one has the
    // exact type.
    EXPECT_EQ(Found(table.GetClosestVFX(TileDecoratorType::Jail, 3)), "lockbox 1") << "any life at last";
    EXPECT_EQ(Found(table.GetClosestVFX(TileDecoratorType::None, 1)), "nothing");
}

TEST(TileBreakTiming, AKindWithoutASettingOfItsOwnBreaksAllAtOnce) {
    TileBreakSettings settings;
    settings.breakSettings = {{.breakType = TileType::RowClear,
                               .delayType = TileBreakDelayType::SweepDownLeft,
                               .startDelay = 0.1f,
                               .interval = 0.05f}};
    const BreakTiming row = settings.GetBreakSettings(TileType::RowClear);
    EXPECT_EQ(row.delayType, TileBreakDelayType::SweepDownLeft);
    EXPECT_FLOAT_EQ(row.interval, 0.05f);
    // Kinds are compared whole, not by shared bits, so a doubled RowClear does not inherit the
    // sweep set for RowClear.
    EXPECT_EQ(settings.GetBreakSettings(TileType::RowClear | TileType::Double).delayType,
              TileBreakDelayType::Simultaneous);
    // The static form accepts null settings and gives the same default.
    EXPECT_EQ(TileBreakSettings::GetBreakSettings(nullptr, TileType::Basic).delayType,
              TileBreakDelayType::Simultaneous);
}

TEST(TileGraphicDatabase, ALifeWithoutArtOfItsOwnShowsTheArtOfLifeZeroAndTheFirstEntryWins) {
    // The recorder has to exist before BuildTables, which is where the duplicate is logged.
    LogRecorder log;
    TileGraphicDatabase database;
    // The first two rows have the same key, and the lookup below must return the earlier one.
    database.data = {{TileColor::Red, TileType::RowClear, TemplateRef("red row"), 0},
                     {TileColor::Red, TileType::RowClear, TemplateRef("second red row"), 0},
                     {TileColor::Red, TileType::Basic, TemplateRef("red 8"), 8}};
    database.gridDecorators = {{GridDecoratorType::Barrier, 2, TemplateRef("glaze 2")}};
    database.BuildTables();
    EXPECT_EQ(log.Count("Duplicate tile key found in graphic database: Red + RowClear"), 1);

    const auto* row =
        database.GetBaseGraphic({TileColor::Red, TileType::RowClear, TileDecoratorType::None, 3});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Name(), "red row");
    // The row of life 8 does not answer for life 0 either, so red Basic has no art at all.
    EXPECT_EQ(database.GetBaseGraphic({TileColor::Red, TileType::Basic, TileDecoratorType::None, 0}), nullptr)
        << "a life of 8 or more is never found";
    ASSERT_NE(database.GetGridDecorator(GridDecoratorType::Barrier, 2), nullptr);
    // Grid decorators have no fallback between lives: a barrier of 2 does not serve a barrier of
    // 1.
    EXPECT_EQ(database.GetGridDecorator(GridDecoratorType::Barrier, 1), nullptr);
}

} // namespace
} // namespace varelon
