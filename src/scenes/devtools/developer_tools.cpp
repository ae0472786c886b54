/*
 * Builds the developers' layer over the board scene, a shortcut on the map to an empty level
 * tester, and a mock ad panel. On the board, a switch shows a row of tabs, and each tab opens a
 * fly-out whose widgets are wired to the debug components through `WhenChanged` and `WhenClicked`.
 * The level settings are one shared component, made first and handed to the fly-outs that edit or
 * start a level. The map's shortcut clears the next level before it loads the board, and that
 * blank is what makes the empty tester start its own level.
 */
#include "scenes/devtools/developer_tools.h"

#include "board/grid/puzzle_grid.h"
#include "board/hints/puzzle_strategy.h"
#include "content/art/puzzle_art_theme.h"
#include "content/assets/asset_loader.h"
#include "devtools/debug/debug_buttons.h"
#include "devtools/debug/debug_views.h"
#include "devtools/quibbot.h"
#include "devtools/tester/puzzle_settings.h"
#include "devtools/tester/tile_tools.h"
#include "flow/levels/puzzle_grid_loader.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/library/bytes.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "platform/render/camera.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/ui_group.h"
#include "scenes/board/board_scene.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/layers.h"
#include "scenes/map/map_scene.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace varelon {
namespace {

/// A fly-out is drawn at this scale, so that a whole menu fits in the strip above the board.
constexpr float kFlyoutScale = 0.5f;
// Measured before the fly-out scale: 2000 wide at 0.5 covers 1000 units of the canvas.
constexpr float kFlyoutWidth = 2000;
/// The middle of the strip between the heads-up display and the board, from the top of the canvas.
constexpr float kStripMiddle = 490;

// Inside a fly-out these sizes are halved too, so a 300 by 96 button shows as 150 by 48. The tab
// size is scaled by the tab row instead, at 0.6.
constexpr Vec2 kSmall{300, 96};
constexpr Vec2 kTiny{200, 96};
constexpr Vec2 kTab{184, 96};
constexpr TextStyle kDevText{52, {Theme::kInk}};

/// Calls the member with the control's new value, for as long as the receiver lives.
template <class Control, class Receiver, class Function>
void WhenChanged(const Widget<Control>& control, Receiver& receiver, Function function) {
    // The callback holds the receiver by plain reference, so it is registered under the receiver
    // and must not outlast it. The value is generic: a slider passes a float, a toggle a bool, a
    // dropdown an int and a text field a string.
    control->changed.Add(receiver, [&receiver, function](auto value) { function(receiver, value); });
}

// The same tie to the receiver's life as in `WhenChanged`, for clicks, which carry no value.
template <class Receiver, class Function>
void WhenClicked(const Widget<Button>& button, Receiver& receiver, Function function) {
    button->clicked.Add(receiver, [&receiver, function] { function(receiver); });
}

/// The empty tester: a board scene reached with no level starts the default test level, in the first art
/// theme, so that the board (and its heads-up display, which waits for a level) is there to be edited.
class EmptyTesterStart final : public Component {
public:
    EmptyTesterStart(AssetLoader<PuzzleArtTheme>& themes, PuzzleGridLoader& levels,
                     Handle<PuzzleSettings> settings)
        : themes(themes), levels(levels), settings(std::move(settings)) {}

private:
    // Does nothing when a level was chosen, either as a preloaded puzzle or as a next puzzle with
    // any visible text. The map's tester button clears both, which is the way into the sequence
    // below.
    void Start() override {
        if (levels.PreloadedPuzzle() || !IsBlank(levels.NextPuzzle())) return;
        StartSequence(StartTestLevel());
    }

    // An empty text counts as blank, as does one of spaces and line breaks only. The character is
    // taken as unsigned because `std::isspace` is undefined for negative values, which a plain
    // char can have in UTF-8 text.
    static bool IsBlank(const std::string& text) {
        return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
    }

    // Waits for the art themes first, since the level is to start in one of them. The settings are
    // looked up only after the wait, because the scene may have gone meanwhile; then the sequence
    // ends quietly. With no theme loaded, the level still starts, without a theme being set here.
    Sequence StartTestLevel() {
        co_await themes.LoadAssets();
        PuzzleSettings* tester = settings.Get();
        if (!tester) co_return;
        const auto loaded = themes.GetLoadedAssets();
        if (!loaded.empty()) tester->SetArtTheme(loaded.front()->ObjectID());
        tester->StartNewPuzzle();
    }

    AssetLoader<PuzzleArtTheme>& themes;
    PuzzleGridLoader& levels;
    // A handle and not a reference, so that the sequence can tell after its wait whether the
    // settings still exist.
    Handle<PuzzleSettings> settings;
};

/// A fly-out of the strip, and the button in the tab row that opens it.
struct Flyout {
    // Used only while the layer is being built. The references point into nodes of the scene, so
    // anything that must last longer takes a `Handle` from them, as the bot's farewell does.
    Widget<VerticalLayout> frame;
    FlyoutView& view;
    Node& opener;
};

// Makes the frame under the shared area, puts the view on it, and gives the tab button a toggle
// that knows that view. The name serves both nodes: "Board" gives a button "Board" and a frame
// "BoardMenu".
Flyout MakeFlyout(Kit& kit, Node& area, Widget<HorizontalLayout>& tabs, const std::string& name,
                  const std::string& title) {
    const auto frame = kit.Frame({}, kFlyoutWidth).Named(name + "Menu").At(Align::kCenter);
    frame.GetNode().SetParent(area);
    auto& view = frame.GetNode().Add<FlyoutView>();
    const auto opener = kit.Button(name, title, Tone::Purple, kTab);
    opener.GetNode().Add<FlyoutToggle>(Handle<FlyoutView>(view));
    // The toggle sits on the button's own node, so the click and its receiver go away together.
    WhenClicked(opener, opener.GetNode().Require<FlyoutToggle>(),
                [](FlyoutToggle& toggle) { toggle.Toggle(); });
    tabs.Add(opener);
    return {frame, view, opener.GetNode()};
}

/// The camera through which the board is drawn, which turns a pointer into a cell.
Handle<Camera> BoardCamera(Scene& scene) {
    // Looks the camera up by its node's name, so the board scene must be built before this is
    // called. A missing node and a node with no camera both give an empty handle.
    Node* node = scene.Root().Find("BoardCamera");
    Camera* camera = node ? node->Get<Camera>() : nullptr;
    return camera ? Handle<Camera>(*camera) : Handle<Camera>();
}

/// The id of a data asset that pins none: the digest of its type and name.
std::string DataGuid(std::string_view reference) {
    // An MD5 digest has 16 bytes, so the id is 32 hex digits. Type and name must be spelt exactly
    // as the asset has them, as in "BonusItem/Bomb": one changed letter or a different case gives
    // an unrelated id.
    return ToHex(Md5(AsBytes(reference)));
}

Widget<Label> Caption(Kit& kit, std::string text, float width = 300) {
    return kit.Text(std::move(text), kDevText).Width(width);
}

// ---- Quibbot

/// Once the bot has said goodbye, which takes it away, its menu and that menu's button go after it: its
/// option buttons would act on no bot.
class BotFarewell final : public Component {
public:
    // Sits on a node of its own, beside the bot and the menu, so that it is still there to act
    // after the bot has gone.
    BotFarewell(Handle<Quibbot> bot, Handle<Node> menu, Handle<Node> opener)
        : bot(std::move(bot)), menu(std::move(menu)), opener(std::move(opener)) {}

private:
    // Polls every frame until the bot's handle is empty. The menu and its button are checked one
    // by one, since either may have been destroyed already. Destroying its own node last ends the
    // polling, so the clean-up happens once.
    void LateUpdate() override {
        if (bot) return;
        for (Node* left : {menu.Get(), opener.Get()}) {
            if (left) left->Destroy();
        }
        GetNode().Destroy();
    }

    Handle<Quibbot> bot;
    Handle<Node> menu;
    Handle<Node> opener;
};

// The bot lives on the node it is given and not on the fly-out, so closing its menu leaves the
// bot's node alone. The fly-out holds only the widgets through which it speaks and is answered.
void BuildBotFlyout(Kit& kit, Flyout& flyout, Node& botNode, Node& devRoot) {
    auto& bot = botNode.Add<Quibbot>();
    devRoot.AddChild("BotFarewell")
        .Add<BotFarewell>(Handle<Quibbot>(bot), Handle<Node>(flyout.frame.GetNode()),
                          Handle<Node>(flyout.opener));
    // The portrait is white; the ink of the panels shows it on the cream.
    const auto portrait = kit.Picture({}).Named("Portrait").Size({170, 170});
    portrait->color = Theme::kInk;
    const auto speech = kit.Text({}, kDevText).Named("Speech").Wide();
    const auto buttonA = kit.Button("OptionA", {}, Tone::Green, kSmall).Hidden();
    const auto buttonB = kit.Button("OptionB", {}, Tone::Pink, kSmall).Hidden();
    bot.QuibbotImage = *portrait;
    bot.messageText = *speech;
    bot.buttonA = *buttonA;
    bot.buttonB = *buttonB;
    // The option buttons were hidden when they were made, so the search for their labels has to
    // include inactive nodes; a search of active nodes alone would pass them over.
    bot.buttonTextA = buttonA.GetNode().GetInChildren<Label>(Search::IncludeInactive);
    bot.buttonTextB = buttonB.GetNode().GetInChildren<Label>(Search::IncludeInactive);
    flyout.frame.Add(kit.Row({portrait, speech}).Wide(), kit.Row({buttonA, buttonB}));
}

// ---- The level tester

void BuildBoardFlyout(Kit& kit, Flyout& flyout, PuzzleSettings& settings) {
    // The setting components are put on child nodes of the frame, one node for each, and all of
    // them work on the same `PuzzleSettings` through the handle.
    Node& holder = flyout.frame.GetNode();
    const Handle<PuzzleSettings> tester(settings);

    // Width and height, each a slider from 3 to 9 with its number beside it.
    const auto dimension = [&](const std::string& name, void (PuzzleDimensionsSettings::*set)(float)) {
        // One row for either dimension; the member pointer says which setter the slider calls. The
        // inner callback copies that pointer, because it runs long after this lambda has returned.
        const auto label = Caption(kit, "9", 80);
        const auto slider = kit.Slider(name);
        slider->SetRange(3, 9);
        slider->wholeNumbers = true;
        // Set silently, so that showing the starting size of 9 does not count as a change made by
        // the developer.
        slider->SetValueSilently(9);
        auto& setting = holder.AddChild(name + "Setting").Add<PuzzleDimensionsSettings>(tester);
        setting.displayLabel = *label;
        WhenChanged(slider, setting, [set](PuzzleDimensionsSettings& s, float v) { (s.*set)(v); });
        return kit.Row({Caption(kit, name, 160), slider, label});
    };

    auto& colors = holder.AddChild("ColorSetting").Add<PuzzleColorSettings>(tester);
    const auto colorRow = kit.Row({Caption(kit, "Colours", 200)});
    const char* const kColorNames[] = {"Red", "Black", "Green", "Purple", "Orange", "Yellow"};
    const Color kSwatches[] = {Color::Hex(0xe8394a), Color::Hex(0x3a3f58), Color::Hex(0x3cb64a),
                               Color::Hex(0x8a4fd8), Color::Hex(0xf28a1e), Color::Hex(0xf5cf2a)};
    // Names and swatches are matched by position, and the same position goes to `ToggleColor`: 0
    // is red, 3 is purple, 5 is yellow. Reordering one list means reordering the other and
    // checking what the setting takes the index for.
    for (int index = 0; index < 6; ++index) {
        const auto box = kit.CheckBox(kColorNames[index], true);
        colorRow.Add(kit.Box(std::string(kColorNames[index]) + "Swatch")
                         .Size({44, 44})
                         .With<Image>(SpriteRef(), kSwatches[index]));
        // The box's new value is dropped and only the index is passed on. The index is captured by
        // value, since the loop variable is gone when the box is tapped.
        WhenChanged(box, colors, [index](PuzzleColorSettings& s, bool) { s.ToggleColor(index); });
        colorRow.Add(box);
    }

    auto& turns = holder.AddChild("TurnSetting").Add<PuzzleTurnSettings>(tester);
    // The field takes digits but reports text, so turning it into a number is left to `SetTurns`,
    // including the case of an emptied field.
    const auto turnField = kit.TextField("Turns", "25", TextContent::Digits).Width(220);
    WhenChanged(turnField, turns, [](PuzzleTurnSettings& s, const std::string& text) { s.SetTurns(text); });

    const auto themeList = kit.Dropdown("Theme").Width(520);
    // No options are given to the list here. The setting receives the dropdown itself and reports
    // choices by index, so the order of the options carries meaning.
    auto& theme = holder.AddChild("ThemeSetting").Add<PuzzleThemeSettings>(tester);
    theme.dropdown = *themeList;
    WhenChanged(themeList, theme, [](PuzzleThemeSettings& s, int index) { s.UpdateTheme(index); });

    const auto start = kit.Button("StartTest", "Start", Tone::Green, kSmall);
    WhenClicked(start, settings, [](PuzzleSettings& s) { s.StartNewPuzzle(); });

    flyout.frame.Add(
        kit.Row({dimension("Width", &PuzzleDimensionsSettings::SetWidth),
                 dimension("Height", &PuzzleDimensionsSettings::SetHeight)}),
        colorRow,
        kit.Row({Caption(kit, "Turns", 160), turnField, Caption(kit, "Theme", 160), themeList, start}));
}

void BuildGoalsFlyout(Kit& kit, Flyout& flyout, PuzzleSettings& settings) {
    Node& holder = flyout.frame.GetNode();
    // Builds one goal's row with two ways to enter its value: a number field, and a battle list
    // that starts hidden. The goal component holds both, so that it can swap them when the kind of
    // objective changes.
    const auto goalRow = [&](const std::string& name, bool primary) {
        const auto kinds = kit.Dropdown(name + "Objective").Width(520);
        const auto value = kit.TextField(name + "Value", "0", TextContent::Digits).Width(300);
        const auto battle = kit.Dropdown(name + "Battle").Width(520).Hidden();
        auto& goal = holder.AddChild(name + "Goal")
                         .Add<PuzzleObjectiveSettings>(Handle<PuzzleSettings>(settings), primary);
        goal.objectiveTypeDropdown = *kinds;
        goal.objectiveValueInput = *value;
        goal.objectiveValueDropdown = *battle;
        WhenChanged(kinds, goal, [](PuzzleObjectiveSettings& s, int index) { s.ObjectiveChanged(index); });
        // The two inputs end in overloads of `GoalChanged`: the field sends its text, the battle
        // list its index. The parameter types of the callbacks pick the overload.
        WhenChanged(value, goal,
                    [](PuzzleObjectiveSettings& s, const std::string& text) { s.GoalChanged(text); });
        WhenChanged(battle, goal, [](PuzzleObjectiveSettings& s, int index) { s.GoalChanged(index); });
        return kit.Row({Caption(kit, primary ? "First goal" : "Second goal", 300), kinds, value, battle});
    };
    flyout.frame.Add(goalRow("Primary", true), goalRow("Secondary", false));
}

void BuildTilesFlyout(Kit& kit, Flyout& flyout, Node& devRoot, Scene& scene) {
    Node& holder = flyout.frame.GetNode();
    auto& tool = devRoot.AddChild("TileTool").Add<TileTool>(BoardCamera(scene));

    // The cursor's icons, one per tool, follow the pointer over the whole canvas.
    Node& cursorArea = kit.Box("CursorArea").Stretch();
    // The cursor hangs under the developer root and not under the fly-out, so it escapes the
    // fly-out's half scale and its opening and closing.
    cursorArea.SetParent(devRoot);
    Node& cursorNode = kit.Box("Cursor").At(Align::kBottomLeft);
    cursorNode.SetParent(cursorArea);
    std::vector<Handle<Node>> icons;
    // The empty first entry makes a bare box for the tool that has no icon. It keeps the list in
    // step with the tools: 0 none, 1 place, 2 break. Leaving it out would move the plus to
    // position 0.
    for (const char* glyph : {"", "ui/glyph/plus", "ui/glyph/close"}) {
        Node& icon = glyph[0] ? kit.Icon(glyph, 56).At(Align::kCenter, {40, 40}).GetNode()
                              : kit.Box("NoTool").GetNode();
        icon.SetParent(cursorNode);
        // All icons start inactive; the cursor component gets the handles and with them the choice
        // of which one to show.
        icon.SetActive(false);
        icons.emplace_back(icon);
    }
    auto& cursor = cursorNode.Add<TileToolCursor>(std::move(icons));

    // The preview shows the board's own art, which is one unit across: here a cell fills the box, whose
    // origin is its centre.
    constexpr float kPreviewSize = 140;
    Node& previewNode = kit.Box("Preview").Size({kPreviewSize, kPreviewSize});
    Node& previewArt = previewNode.AddChild("PreviewArt");
    // Shifted by -70 and scaled by 140, a cell that runs from 0 to 1 covers -70 to 70 on both
    // axes, which is the whole box.
    previewArt.SetPosition(Vec3(-kPreviewSize / 2, -kPreviewSize / 2, 0));
    previewArt.SetScale(kPreviewSize);
    auto& preview = previewArt.Add<TilePreview>();
    auto& settings = holder.AddChild("ToolSettings")
                         .Add<TileToolSettings>(Handle<TilePreview>(preview), Handle<TileToolCursor>(cursor),
                                                Handle<TileTool>(tool));

    // The tool toggles: none, place, break.
    std::vector<Handle<Toggle>> toggles;
    const auto toolRow = kit.Row({Caption(kit, "Tool", 140)});
    auto& group = toolRow.GetNode().Add<ToggleGroup>();
    // The same order as the cursor's icons above and as the list of toggles built below; the three
    // have to change together.
    const std::pair<const char*, TileToolType> kTools[] = {
        {"Look", TileToolType::None}, {"Place", TileToolType::Place}, {"Break", TileToolType::Break}};
    std::vector<Widget<Toggle>> tabs;
    for (const auto& [name, kind] : kTools) {
        const auto tab = kit.Tab(std::string("Tool") + name, name);
        // The group is on the row that holds the tabs and is passed as a pointer, so the tabs must
        // not be moved to a parent that outlives that row.
        tab->SetGroup(&group);
        tab.GetNode().Add<TileToolSelector>(kind);
        toggles.emplace_back(*tab);
        tabs.push_back(tab);
        toolRow.Add(tab);
    }
    // Turns on "Look", the tab with no tool, as the starting state. It is done silently and before
    // the callbacks are attached, so the start is not reported as a choice.
    tabs.front()->SetOnSilently(true);
    auto& toolButton =
        holder.AddChild("ToolButton").Add<TileToolButton>(Handle<TileToolSettings>(settings), toggles);
    for (const auto& tab : tabs)
        WhenChanged(tab, toolButton, [](TileToolButton& b, bool on) { b.ToggleChanged(on); });

    // The four choices of the place tool.
    const auto choice = [&](TileSettingSlider& setting, const std::string& name) {
        const auto label = Caption(kit, setting.Rows().front().label, 300).Named(name + "Label");
        const auto slider = kit.Slider(name).Width(360);
        slider->wholeNumbers = true;
        slider->SetRange(0, static_cast<float>(setting.Rows().size() - 1));
        setting.settings = settings;
        setting.label = *label;
        setting.slider = *slider;
        WhenChanged(slider, setting, [](TileSettingSlider& s, float v) { s.SetValue(v); });
        return kit.Row({slider, label}, 8);
    };
    auto& type = holder.AddChild("TypeSetting").Add<TileTypeSettings>();
    auto& color = holder.AddChild("ColorSetting").Add<TileColorSettings>();
    auto& decorator = holder.AddChild("DecoratorSetting").Add<TileDecoratorSettings>();
    auto& gridDecorator = holder.AddChild("GridDecoratorSetting").Add<GridDecoratorSettings>();

    // Shuffles: the whole board, or one column or row.
    const auto shuffleRow = [&](const std::string& name, bool column) {
        const auto slider = kit.Slider(name + "Slider").Width(300);
        slider->wholeNumbers = true;
        slider->SetRange(0, 9);
        const auto label = Caption(kit, "0", 80);
        const auto button = kit.Button(name, column ? "Column" : "Row", Tone::Purple, kSmall);
        auto& shuffle = button.GetNode().Add<ShuffleButton>();
        shuffle.slider = *slider;
        shuffle.button = *button;
        shuffle.label = *label;
        shuffle.widthSlider = column;
        // The flag is captured by value, for the callback outlives this lambda; the slider only
        // stores the line, and the shuffle waits for the button.
        WhenChanged(slider, shuffle,
                    [column](ShuffleButton& s, float v) { column ? s.SetColumn(v) : s.SetRow(v); });
        WhenClicked(button, shuffle, [](ShuffleButton& s) { s.ShuffleUnstable(); });
        return kit.Row({button, slider, label}, 8);
    };
    const auto stable = kit.Button("ShuffleStable", "Shuffle", Tone::Green, kSmall);
    // The same component as in the rows above, but with no slider or label handed to it, since
    // this shuffle takes no line number.
    auto& stableShuffle = stable.GetNode().Add<ShuffleButton>();
    stableShuffle.button = *stable;
    WhenClicked(stable, stableShuffle, [](ShuffleButton& s) { s.ShuffleStable(); });

    flyout.frame.Add(kit.Row({toolRow, previewNode}),
                     kit.Row({choice(type, "TileType"), choice(color, "TileColor")}),
                     kit.Row({choice(decorator, "TileDecorator"), choice(gridDecorator, "GridDecorator")}),
                     kit.Row({stable, shuffleRow("ShuffleColumn", true), shuffleRow("ShuffleRow", false)}));
}

void BuildLevelsFlyout(Kit& kit, Flyout& flyout, PuzzleSettings& settings) {
    const auto list = kit.Dropdown("Level").Width(700);
    const auto load = kit.Button("LoadLevel", "Play", Tone::Green, kSmall);
    // The picker sits on the fly-out's own frame. Choosing in the list only tells it the index;
    // the level is loaded when the button is tapped.
    auto& picker = flyout.frame.GetNode().Add<PuzzleBoardLoader>(Handle<PuzzleSettings>(settings));
    picker.dropdown = *list;
    picker.loadPuzzleButton = *load;
    WhenChanged(list, picker, [](PuzzleBoardLoader& p, int index) { p.BoardSelected(index); });
    WhenClicked(load, picker, [](PuzzleBoardLoader& p) { p.LoadBoard(); });
    flyout.frame.Add(kit.Row({Caption(kit, "Level", 200), list, load}));
}

// ---- Cheats and checks

void BuildCheatsFlyout(Kit& kit, Flyout& flyout, Node& devRoot, Scene& scene) {
    Node& holder = flyout.frame.GetNode();
    // A double tap that breaks any tile: off until asked for, since the tile tools take double taps too.
    Node& breaker = devRoot.AddChild("DebugGridInput");
    breaker.Add<DebugGridInput>(BoardCamera(scene));
    breaker.SetActive(false);
    const auto breaks = kit.Switch("DoubleTapBreaks", false);
    // The switch turns the breaker's whole node on and off, which is why the breaker has a node to
    // itself. The callback has to work while that node is inactive, as it is at the start.
    WhenChanged(breaks, breaker.Require<DebugGridInput>(),
                [](DebugGridInput& input, bool on) { input.GetNode().SetActive(on); });
    const auto charms = kit.Button("AllCharms", "All charms", Tone::Pink, kSmall);
    auto& grant = charms.GetNode().Add<AddCharmButton>();
    WhenClicked(charms, grant, [](AddCharmButton& b) { b.AddAllItems(); });

    const auto cheatRow = kit.Row({charms});
    // One of each booster of the bar.
    for (const std::string name : {"Mallet", "Bomb", "CrossBlast"}) {
        const auto add = kit.Button("Add" + name, "+1 " + name, Tone::Purple, kSmall);
        // The name doubles as the asset's name: "Mallet" asks for the id of "BonusItem/Mallet". A
        // new booster in this list needs an asset of exactly that name.
        auto& item = add.GetNode().Add<InventoryButton>(DataGuid("BonusItem/" + name));
        WhenClicked(add, item, [](InventoryButton& b) { b.AddItem(); });
        cheatRow.Add(add);
    }

    const auto enemy = kit.Button("EnemyAbility", "Enemy acts", Tone::Pink, kSmall);
    auto& ability = enemy.GetNode().Add<EnemyAbilityButton>();
    WhenClicked(enemy, ability, [](EnemyAbilityButton& b) { b.TriggerEnemyAbility(); });
    // Starts on, and the switch reads as "animations play", although the component behind it is
    // named for skipping them. The value is passed on as it stands, without being inverted here.
    const auto animations = kit.Switch("Animations", true);
    auto& skip = animations.GetNode().Add<SkipAnimations>();
    WhenChanged(animations, skip, [](SkipAnimations& s, bool on) { s.ToggleAnimations(on); });

    const auto charmList = kit.Dropdown("Charm").Width(440);
    const auto levelSlider = kit.Slider("CharmLevel").Width(240);
    // Three whole steps, 0 to 2. The text beside the slider starts at "1" and is handed to the
    // effect, which receives the slider's raw value.
    levelSlider->SetRange(0, 2);
    levelSlider->wholeNumbers = true;
    const auto levelText = Caption(kit, "1", 80);
    const auto fire = kit.Button("FireCharm", "Fire", Tone::Green, kTiny);
    auto& effect = holder.AddChild("CharmEffect").Add<CharmEffectButton>();
    effect.dropdown = *charmList;
    effect.fireButton = *fire;
    effect.charmLevelText = *levelText;
    WhenChanged(charmList, effect, [](CharmEffectButton& b, int index) { b.OnSelectCharm(index); });
    WhenChanged(levelSlider, effect, [](CharmEffectButton& b, float v) { b.SelectCharmLevel(v); });
    WhenClicked(fire, effect, [](CharmEffectButton& b) { b.FireSelectedCharm(); });

    flyout.frame.Add(cheatRow,
                     kit.Row({enemy, Caption(kit, "Animations", 260), animations,
                              Caption(kit, "Tap-tap breaks", 340), breaks}),
                     kit.Row({Caption(kit, "Charm", 160), charmList, levelSlider, levelText, fire}));
}

// Each button carries its own component, so the current log and the previous run's log are
// uploaded independently.
void BuildLogFlyout(Kit& kit, Flyout& flyout) {
    const auto current = kit.Button("UploadLog", "Upload log", Tone::Green, kSmall);
    auto& upload = current.GetNode().Add<UploadPlayerLogButton>();
    WhenClicked(current, upload, [](UploadPlayerLogButton& b) { b.Action(); });
    const auto previous = kit.Button("UploadPreviousLog", "Last run's log", Tone::Purple, kSmall);
    auto& uploadPrevious = previous.GetNode().Add<UploadPreviousLogButton>();
    WhenClicked(previous, uploadPrevious, [](UploadPreviousLogButton& b) { b.Action(); });
    flyout.frame.Add(kit.Row({current, previous}));
}

void BuildUserFlyout(Kit& kit, Flyout& flyout) {
    const auto list = kit.List("UserRecord", 560);
    const auto text = kit.Text("Shown at the next sign-in or change of the player's record",
                               kDevText.Sized(44).Aligned(HorizontalAlign::Left))
                          .Named("UserText")
                          .Wide();
    // Moved into the list's content node, so that a long record scrolls inside the list's height
    // and does not stretch the fly-out. The list must already have its content node here.
    text.GetNode().SetParent(list->content.Get()->GetNode());
    flyout.frame.GetNode().Add<DebugCloudUser>(Handle<Label>(*text));
    flyout.frame.Add(list);
}

// The order matters: the settings exist before the fly-outs that take handles to them, and the
// area and the tab row before the fly-outs that are put into them. What must stay when the view is
// switched off hangs under the root; what goes with it hangs under the view.
void BuildDeveloperLayer(Scene& scene) {
    Node& layer = scene.Root().AddChild("Developer");
    layer.Add<Canvas>(Layers::kDeveloperStrip);
    Kit kit(layer);
    Node& root = kit.Box("DevRoot").Stretch();

    auto& settings = root.AddChild("PuzzleSettings").Add<PuzzleSettings>();
    // Only the settings are passed here. The theme loader and the level loader that the
    // constructor also asks for come from the scene's services.
    root.AddChild("EmptyTesterStart").Add<EmptyTesterStart>(Handle<PuzzleSettings>(settings));

    // Always there: the switch, the bot's own node and the notification line.
    const auto devSwitch = kit.Tab("DevSwitch", "DEV").At(Align::kTopLeft, {64, -300});
    devSwitch.GetNode().SetParent(root);
    devSwitch.GetNode().SetScale(0.6f);
    // Outside the view, so hiding the developer view does not deactivate the bot itself.
    Node& botNode = root.AddChild("Quibbot");

    // On a dark pill just under the menu buttons, over the open menu's edge rather than the board.
    const auto note = kit.Text({}, TextStyle{30, {Color::Hex(0xffffff)}}).Named("NoteText").Width(980);
    const auto noteLine = kit.Box("Notification")
                              .Size({1000, 84})
                              .With<Image>(SpriteRef(), Theme::kDimmer)
                              .Add(note)
                              .At(Align::kTop, {0, -380});
    note.Stretch();
    noteLine.GetNode().SetParent(root);
    root.AddChild("NotificationDisplay")
        .Add<DebugNotificationDisplay>(Handle<Node>(noteLine.GetNode()), Handle<Label>(*note));

    // The view: a row of menu buttons and the one menu that is open, in the strip above the board.
    Node& view = kit.Box("DevView").Stretch();
    view.SetParent(root);
    auto tabs = kit.Row({}, 6).Named("DevTabs");
    tabs.At(Align::kTop, {70, -300}).GetNode().SetParent(view);
    tabs.GetNode().SetScale(0.6f);
    // Placed at -510 from the top, 20 below the strip's middle. Every fly-out is centred on this
    // one point, so they share the same spot, and the scale set here applies to all of them.
    Node& area = kit.Box("FlyoutArea").At(Align::kTop, {0, -kStripMiddle - 20});
    area.SetParent(view);
    area.SetScale(kFlyoutScale);

    // The calls run in the order of the tabs in the row. Each pair makes the empty fly-out first
    // and then fills it.
    Flyout bot = MakeFlyout(kit, area, tabs, "Bot", "Bot");
    BuildBotFlyout(kit, bot, botNode, root);
    Flyout board = MakeFlyout(kit, area, tabs, "Board", "Board");
    BuildBoardFlyout(kit, board, settings);
    Flyout goals = MakeFlyout(kit, area, tabs, "Goals", "Goals");
    BuildGoalsFlyout(kit, goals, settings);
    Flyout tiles = MakeFlyout(kit, area, tabs, "Tiles", "Tiles");
    BuildTilesFlyout(kit, tiles, root, scene);
    Flyout levels = MakeFlyout(kit, area, tabs, "Levels", "Levels");
    BuildLevelsFlyout(kit, levels, settings);
    Flyout cheats = MakeFlyout(kit, area, tabs, "Cheats", "Cheats");
    BuildCheatsFlyout(kit, cheats, root, scene);
    Flyout log = MakeFlyout(kit, area, tabs, "Log", "Log");
    BuildLogFlyout(kit, log);
    Flyout user = MakeFlyout(kit, area, tabs, "User", "User");
    BuildUserFlyout(kit, user);

    // The toggle has a node under the root. Under the view it would be switched off along with the
    // view it is meant to bring back.
    auto& toggle =
        root.AddChild("ViewToggle").Add<DebugViewToggle>(Handle<Toggle>(*devSwitch), Handle<Node>(view));
    WhenChanged(devSwitch, toggle, [](DebugViewToggle& t, bool on) { t.ToggleDebugView(on); });
}

} // namespace

// The installers run first, so that the tools' services can be resolved by the components that
// follow. The board is built before the layer because the tile tool and the breaker look up its
// camera by name at once.
void BuildDeveloperBoardScene(Scene& scene) {
    TileToolInstaller{}.Install(scene.Services());
    PuzzleTesterInstaller{}.Install(scene.Services());
    BuildBoardScene(scene);
    BuildDeveloperLayer(scene);
}

void BuildDeveloperMapScene(Scene& scene) {
    BuildMapScene(scene);
    Node& layer = scene.Root().AddChild("Developer");
    layer.Add<Canvas>(Layers::kDeveloperTools);
    Kit kit(layer);
    const auto tester =
        // Under the map's header, clear of the player's badge.
        kit.Button("LevelTester", "Level tester", Tone::Purple, kSmall).At(Align::kTopLeft, {180, -430});
    // Both services are resolved while the scene is built and captured by reference. The click is
    // registered under the button itself, so it ends with the map scene.
    auto& loader = scene.Services().Resolve<PuzzleGridLoader>();
    auto& scenes = scene.Services().Resolve<SceneLoader>();
    tester->clicked.Add(*tester, [&loader, &scenes] {
        // No level: the board scene opens as the empty tester, with the developer view shown.
        loader.SetPreloadedPuzzle(nullptr, false);
        // An empty name, together with the null puzzle above, is what the empty tester checks for.
        // Both are cleared before the load, or a level left over from earlier play would open
        // instead.
        loader.SetNextPuzzle({});
        scenes.LoadGridScene();
    });
}

// Built on the run-long scene, so the panel survives changes of scene as an ad network would.
void AddTestAdvertisement(Scene& runLong) {
    Node& layer = runLong.Root().AddChild("TestAdvertisement");
    layer.Add<Canvas>(Layers::kAds);
    Kit kit(layer);
    const auto banner = kit.Box("TestBanner").With<Image>(SpriteRef(), Color::Hex(0x5b3fa8));
    // Outlined white letters, which read on the purple strip.
    banner.Add(kit.Text("Test banner", TextStyle{44, Theme::Outlined(Theme::kNight)}).Stretch());
    const auto success = kit.Button("AdSuccess", "Watched", Tone::Green);
    const auto failure = kit.Button("AdFailure", "Skipped", Tone::Pink);
    const auto fullScreen = kit.Box("TestAd").Stretch().With<Image>(SpriteRef(), Theme::kDimmer);
    fullScreen.Add(kit.Frame("Test ad")
                       .Add(kit.Text("No ad network here: this stands in for one."), success, failure)
                       .At(Align::kCenter));
    // The banner and the full-screen ad are separate children of the layer and are handed over
    // separately, so the panel can show one without the other.
    auto& panel = layer.Add<TestAdvertisement>(Handle<Node>(fullScreen.GetNode()), Handle<UiRect>(*banner));
    // The two buttons stand for the two ways an ad can end, so both paths of the calling code can
    // be tried by hand.
    WhenClicked(success, panel, [](TestAdvertisement& p) { p.AdSuccess(); });
    WhenClicked(failure, panel, [](TestAdvertisement& p) { p.AdFailure(); });
}

} // namespace varelon
