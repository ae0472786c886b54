/*
 * Builds the dialogs behind the map's options and inventory buttons as node trees and ties their
 * controls to the components that answer them. Each builder hangs a child with its own canvas
 * under the map's root, fills a dialog there and stores handles to the finished parts in the
 * panel's component. Rows and charm slots come from templates looked up by name, and the charm
 * grids instantiate theirs during the build, so RegisterOptionsTemplates has to run before
 * BuildOptionsPanels. Closing goes back through MainMenu, except for the credits, which queue a
 * message, and the support form, which switches its own node off.
 */
#include "scenes/map/options_panels.h"

#include "content/localization/components/language_selector.h"
#include "content/localization/components/localized_string.h"
#include "content/tile_color.h"
#include "core/messages/message_center.h"
#include "platform/engine/templates.h"
#include "platform/widgets/canvas.h"
#include "scenes/board/tile_color_looks.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/layers.h"
#include "scenes/kit/tap_feedback.h"
#include "ui/charms/charm_list_entry.h"
#include "ui/charms/charm_panels.h"
#include "ui/inventory/charm_inventory_display.h"
#include "ui/inventory/inventory_panels.h"
#include "ui/menu/main_menu.h"
#include "ui/options/about_widgets.h"
#include "ui/options/options_panel.h"
#include "ui/options/support_widgets.h"
#include "ui/screens/panel_sounds.h"

#include <algorithm>
#include <string>

namespace varelon {
namespace {

// Registration and lookup both go through these constants, so a renamed template stays in step on
// both sides.
constexpr const char* kCharmEntryTemplate = "CharmListEntry";
constexpr const char* kItemEntryTemplate = "InventoryItemEntry";
constexpr const char* kWallpaperEntryTemplate = "InventoryWallpaperEntry";

/// One slot for each charm of the game.
constexpr int kCharmSlots = 20;
// Serves both as the size of an entry and as the cell size of the grid, so a slot fills its cell.
// With a slot picture 170 high, 236 - 170 = 66 units remain below it for the meter or the pips.
constexpr Vec2 kCharmCell{180, 236};

constexpr TextStyle kRowText = Theme::kBody.Sized(46).Aligned(HorizontalAlign::Left);

// Tints the sprite with the theme's ink colour and returns it as a plain Widget, without the
// icon's own component type.
Widget<> Glyph(Kit& kit, const char* sprite) {
    const auto icon = kit.Icon(sprite, 72);
    icon->color = Theme::kInk;
    return {icon.GetNode(), UiRect::Of(icon.GetNode())};
}

// A null glyph leaves the picture out altogether, so the row starts with its words; the check also
// keeps the null from reaching kit.Icon.
Widget<HorizontalLayout> SettingRow(Kit& kit, const char* glyph, const char* text, Node& control) {
    const auto words = kit.Text(text, kRowText).Wide();
    if (glyph) return kit.ListRow({Glyph(kit, glyph), words, control});
    return kit.ListRow({words, control});
}

/// A charm of a list: its frame and picture, a meter while its macarons are being collected, and its level
/// once owned. The tick marks the charm chosen for the level.
void CharmEntry(Kit& kit) {
    Node& node = kit.Root();
    UiRect::Of(node).SetSize(kCharmCell);
    // The root itself carries only a clear picture. What the player sees hangs under Face, which
    // is the part handed to TapFeedback.
    node.Add<Image>(kClear);
    auto& entry = node.Add<CharmList_Entry>();
    auto& button = node.Add<Button>();
    const auto face = kit.Box("Face").Stretch();
    TapFeedback::Give(button, face, Theme::kTapSound).FadeWhileDisabled();
    // The lambda refers to the entry, which sits on the same node as the button, so the two share
    // one lifetime. New handlers should capture something that lives as long, never a local of
    // this builder.
    button.clicked.Add(entry, [&entry] { entry.Select(); });

    // The offset of -85 is half of the slot's height of 170, which puts the picture against the
    // top of the cell.
    const auto slot = kit.Picture("ui/slot").Named("Slot").Size({170, 170}).At(Align::kTop, {0, -85});
    const auto frame = kit.Picture("ui/charm/back-hidden").Named("Frame").Size({160, 160});
    const auto picture = kit.Box("Picture").Size({120, 120});
    const auto icon = kit.Picture("ui/charm/hidden").Named("Icon").Stretch();
    // The icon is stretched over a box of 120 by 120, so without this a picture that is not square
    // would be distorted.
    icon->keepAspect = true;
    picture.Add(icon);
    slot.Add(frame, picture);
    frame.At(Align::kCenter);
    picture.At(Align::kCenter);

    // Starts hidden, so a slot that has not been filled yet does not look chosen.
    const auto tick = kit.Icon("ui/icon/tick", 64).Named("Chosen").At(Align::kTopRight, {-16, -16}).Hidden();
    const auto meter = kit.Meter("Meter", Tone::Pink).Size({170, 40});
    const auto count = kit.Text("", Theme::kBanner.Sized(30)).Named("Count").Stretch();
    meter.Add(count);
    meter.At(Align::kBottom, {0, 30});
    const auto pips = kit.Row({}, 4).Named("Pips");
    // _pipImages receives the pips in the order in which the row does, so an index into it is also
    // a place in the row. The charm's information page builds three pips in the same way, and the
    // two counts belong together.
    for (int i = 0; i < 3; ++i) {
        const auto pip = kit.Icon("ui/icon/star", 46).Named("Pip");
        pips.Add(pip);
        entry._pipImages.emplace_back(*pip);
    }
    // The same anchor and offset as the meter's. The two would overlap if both were shown, so the
    // entry gets a separate parent handle for each and can show one in place of the other.
    pips.At(Align::kBottom, {0, 30});
    face.Add(slot, tick, meter, pips);

    entry._button = button;
    entry._iconFrame = *frame;
    entry._iconImage = *icon;
    entry._imageParent = picture.GetNode();
    entry._activeImage = tick.GetNode();
    // _fillParent and _meterParent both point at the meter's node, so switching either of them
    // switches the whole meter, count included.
    entry._fillParent = meter.GetNode();
    entry._meterParent = meter.GetNode();
    entry._fill = *meter;
    entry._countText = *count;
    entry._pipsParent = pips.GetNode();
}

/// A booster or other item, with how many the player has.
void ItemEntry(Kit& kit) {
    Node& node = kit.Root();
    auto& entry = node.Add<Inventory_ItemList_Entry>();
    const auto icon = kit.Icon("ui/slot", 110).Named("Icon");
    const auto name = kit.Text("", kRowText.Sized(40)).Named("Name").Wide();
    const auto count = kit.Text("", Theme::kHeading).Named("Quantity").Width(140);
    const auto row = kit.ListRow({icon, name, count}).Stretch();
    static_cast<void>(row);
    UiRect::Of(node).SetSize({760, 150});
    // The first GetOrAdd may create the element and the second then finds the same one. Two equal
    // numbers and a zero hold the height at 150, while the closing 1 of the width lets the row
    // stretch with its list.
    node.GetOrAdd<LayoutElement>().height = {150, 150, 0};
    node.GetOrAdd<LayoutElement>().width = {0, 0, 1};
    entry._iconImage = *icon;
    entry._nameText = *name;
    entry._quantityText = *count;
}

// Laid out like ItemEntry, but with the name at the full row size of 46 instead of 40, and for a
// different entry component. A change to the look of one row usually concerns the other as well.
void WallpaperEntry(Kit& kit) {
    Node& node = kit.Root();
    auto& entry = node.Add<Inventory_WallpaperList_Entry>();
    const auto icon = kit.Icon("ui/slot", 110).Named("Icon");
    const auto name = kit.Text("", kRowText).Named("Name").Wide();
    const auto count = kit.Text("", Theme::kHeading).Named("Quantity").Width(140);
    kit.ListRow({icon, name, count}).Stretch();
    UiRect::Of(node).SetSize({760, 150});
    // Only the height is held here; unlike ItemEntry, this row sets no width of its own on the
    // layout element.
    node.GetOrAdd<LayoutElement>().height = {150, 150, 0};
    entry._iconImage = *icon;
    entry._nameText = *name;
    entry._quantityText = *count;
}

/// The charms in a scrolling grid of slots, placed before the list is first filled.
Widget<ScrollView> CharmGrid(Kit& kit, CharmInventoryDisplay& display, float height) {
    const auto list = kit.List("Charms", height);
    const auto grid = kit.Grid(kCharmCell, 4).Named("Slots");
    grid.Wide();
    list.Add(grid);
    // Container and template are set before the first slot is made, so that the display's list and
    // the slots added below agree on where entries live and what they are made from.
    display._charmDisplays.contentRect = grid.GetNode();
    display._charmDisplays.entryPrefab = TemplateRef(kCharmEntryTemplate);
    // The slots are made up front, named Charm1 to Charm20. Require relies on the template having
    // put a CharmList_Entry on its root, which CharmEntry does; another template used here must do
    // the same.
    for (int i = 0; i < kCharmSlots; ++i) {
        Node& slot = TemplateRef(kCharmEntryTemplate).Instantiate(grid.GetNode());
        slot.SetName("Charm" + std::to_string(i + 1));
        display._charmDisplays.AddEntry(slot.Require<CharmList_Entry>());
    }
    // The records were heard before the slots were there.
    display.SetCharms();
    return list;
}

// The form and the options panel's SupportEmailWidget are tied both ways: the form knows the
// widget as emailWidget, the widget knows the form as infoWidget. BuildOptions calls this once
// that widget exists.
void BuildSupportForm(Kit& map, SupportEmailWidget& support) {
    Kit kit(map.Root().AddChild("SupportForm"));
    kit.Root().Add<Canvas>(Layers::kSupport);
    // The two dialogs whose root starts switched off, this one and the credits, are the ones built
    // with opensAtOnce.
    const auto dialog = kit.Dialog<SupportInfoWidget>("$Support_Header", DialogOptions{.opensAtOnce = true});
    SupportInfoWidget& form = *dialog;
    form.emailWidget = support;
    support.infoWidget = form;

    const auto intro = kit.Text("$Support_Intro", Theme::kCaption).Wide();
    const auto email =
        kit.TextField("Email", "$Support_Email_Placeholder", TextContent::EmailAddress).Into(form.emailField);
    // Handlers given as a member pointer name no object, while the lambdas in these builders
    // capture theirs or queue a message.
    email.OnChange(&SupportInfoWidget::EmailChanged);
    email->characterLimit = 254;
    // The form gets the warning as a node, not as a picture, and so can switch it as a whole.
    const auto warning = kit.Icon("ui/glyph/info", 64).Named("EmailWarning").Hidden();
    warning->color = Color::Hex(0xe0413b);
    form.emailErrorImg = warning.GetNode();
    const auto emailRow = kit.Row({email, warning}, 16);
    const auto body =
        kit.TextField("Message", "$Support_Message_Placeholder", TextContent::Lines).Into(form.bodyField);
    body.OnChange(&SupportInfoWidget::BodyChanged);
    body->characterLimit = 2000;
    const auto send = kit.Button("Continue", "$Support_Send", Tone::Green)
                          .OnClick(&SupportInfoWidget::TrySubmit)
                          .Into(form.continueButton);
    // The close button's lambda outlives this function, and the Kit does not. The node is
    // therefore taken out of the Kit first; capturing the Kit itself by reference would leave the
    // lambda with a dead object.
    Node& formNode = kit.Root();
    const auto close = kit.CloseButton().OnClick(form, [&formNode] { formNode.SetActive(false); });
    dialog.Add(intro, emailRow, body, send, close);
    // The form starts out of sight. The same node is switched off again by the close button, so
    // whoever shows the form has to switch on this root and not the dialog below it.
    kit.Root().SetActive(false);
}

/// The credits hang in a dialog that the panel shows and hides; the panel itself stays enabled, so that
/// it stays registered.
class CreditsView final : public Component {};

// Here the canvas and the panel sit on an outer holder and the Kit starts one node lower.
// Switching off kit.Root() then hides the dialog without touching the CreditsPanel above it.
void BuildCredits(Kit& map) {
    Node& holder = map.Root().AddChild("CreditsPanel");
    UiRect::Of(holder).Stretch();
    holder.Add<Canvas>(Layers::kCredits);
    auto& panel = holder.Add<CreditsPanel>();
    holder.Add<PanelSounds>();

    Kit kit(holder.AddChild("Credits"));
    const auto dialog = kit.Dialog<CreditsView>("$Credits_Header", DialogOptions{.opensAtOnce = true});
    const auto list = kit.List("Lines", 1100);
    const auto text = kit.Text("", Theme::kCaption.Sized(36)).Named("Text").Wide().Into(panel.creditsLabel);
    // The credits are shown character for character, so nothing in them can be taken for
    // formatting.
    text->format.markup = false;
    list.Add(text);
    // The counterpart of the credits button in the options, which queues PresentScreen with the
    // same PanelType. Neither end calls the panel directly, which is why this builder needs no
    // MainMenu.
    const auto close = kit.CloseButton().OnClick(
        panel, [] { MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType::Credits); });
    dialog.Add(list, close);
    panel.parent = kit.Root();
    kit.Root().SetActive(false);
}

void BuildOptions(Kit& map, MainMenu& menu) {
    Kit kit(map.Root().AddChild("Options"));
    kit.Root().Add<Canvas>(Layers::kFooterPanels);
    const auto dialog = kit.Dialog<OptionsPanel>("$Options_Header", DialogOptions{.width = 960});
    dialog.With<PanelSounds>();
    OptionsPanel& panel = *dialog;

    // Each slider and switch is tied twice: Into gives the panel a handle to the control, and
    // OnChange sends the player's changes to one of the panel's methods.
    const auto sfxSlider = kit.Slider("SoundVolume").Width(300).Into(panel._sfxSlider);
    sfxSlider.OnChange(&OptionsPanel::SetSfxVolume);
    const auto sfx = kit.Switch("Sound", true).Into(panel._sfxToggle);
    sfx.OnChange(&OptionsPanel::SetSfxOn);
    const auto musicSlider = kit.Slider("MusicVolume").Width(300).Into(panel._musicSlider);
    musicSlider.OnChange(&OptionsPanel::SetMusicVolume);
    const auto music = kit.Switch("Music", true).Into(panel._musicToggle);
    music.OnChange(&OptionsPanel::SetMusicOn);
    const auto hints = kit.Switch("Hints", true).Into(panel._hintsToggle);
    hints.OnChange(&OptionsPanel::SetHintsOn);
    // Mind the sense of the next two switches: their handlers are named for the negative, haptics
    // disabled and taunts muted, while sound, music and hints report to handlers named for being
    // on.
    const auto haptics = kit.Switch("Haptics", false).Into(panel._hapticsToggle);
    haptics.OnChange(&OptionsPanel::SetHapticsDisabled);
    const auto taunts = kit.Switch("Taunts", false).Into(panel._tauntToggle);
    taunts.OnChange(&OptionsPanel::SetTauntMuteOn);
    // The dropdown is not handed to the OptionsPanel at all; the LanguageSelector added to it is
    // what deals with it.
    const auto language = kit.Dropdown("Language").Width(360).With<LanguageSelector>();

    // These two rows hold a slider where the others hold words, so they are put together directly
    // instead of through SettingRow.
    const auto soundRow = kit.ListRow({Glyph(kit, "ui/glyph/sound"), sfxSlider, sfx}).Named("SoundRow");
    const auto musicRow = kit.ListRow({Glyph(kit, "ui/glyph/music"), musicSlider, music}).Named("MusicRow");
    const auto settings = kit.Column({soundRow, musicRow, SettingRow(kit, nullptr, "$Options_Hints", hints),
                                      SettingRow(kit, nullptr, "$Options_Haptics", haptics),
                                      SettingRow(kit, nullptr, "$Options_MuteTaunts", taunts),
                                      SettingRow(kit, "ui/glyph/globe", "$Options_Language", language)},
                                     12)
                              .Wide();

    const auto playerId = kit.Text("$Options_PlayerId", Theme::kCaption.Sized(34)).Named("PlayerId").Wide();
    // A text made from a "$" key already carries a LocalizedString, so it is fetched with Get.
    // Texts that start empty have theirs added by hand, as the charm's name does further down.
    panel._playerIdText = playerId.GetNode().Get<LocalizedString>();
    const auto version = kit.Text("", Theme::kCaption.Sized(34)).Named("Version").Wide();
    version.GetNode().Add<VersionDisplay>().text = *version;

    // The widget sits on the dialog's own node, so it lives as long as the help button whose
    // lambda refers to it.
    auto& support = dialog.GetNode().Add<SupportEmailWidget>();
    support.supportEmail = kSupportAddress;
    // The four buttons share one size, the small one plus 60 in width, so that the two rows of two
    // line up.
    const auto help =
        kit.Button("Support", "$Options_Support", Tone::Purple, Theme::kSmallButtonSize + Vec2(60, 0))
            .OnClick(support, [&support] { support.Trigger(); });
    const auto credits =
        kit.Button("CreditsButton", "$Options_Credits", Tone::Purple, Theme::kSmallButtonSize + Vec2(60, 0))
            .OnClick(panel,
                     [] { MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::Credits); });
    const auto title =
        kit.Button("ToTitle", "$Options_Title", Tone::Gold, Theme::kSmallButtonSize + Vec2(60, 0))
            .OnClick(&OptionsPanel::QuitToTitle);
    const auto erase =
        kit.Button("Delete", "$Options_Delete", Tone::Red, Theme::kSmallButtonSize + Vec2(60, 0))
            .OnClick(&OptionsPanel::AskToDeleteAllData);
    const auto close = kit.CloseButton().OnClick(menu, [&menu] { menu.DismissOptionsPanel(); });
    dialog.Add(settings, kit.Row({help, credits}, 24), kit.Row({title, erase}, 24), playerId, version, close);

    // The form hangs under the map's root, beside the options and not inside them, and so has its
    // own canvas on Layers::kSupport.
    BuildSupportForm(map, support);
}

void BuildInventory(Kit& map, MainMenu& menu) {
    Kit kit(map.Root().AddChild("Inventory"));
    kit.Root().Add<Canvas>(Layers::kFooterPanels);
    const auto dialog = kit.Dialog<InventoryPanel>("$Inventory_Header");
    dialog.With<PanelSounds>();
    const auto intro = kit.Text("$Inventory_Intro", Theme::kBody).Wide();
    const auto charms = kit.Button("CharmsButton", "$Inventory_Charms", Tone::Pink).OnClick(menu, [&menu] {
        // Away from a level there is no charm to choose.
        menu.GUI_HideCharmSelectInfoButton();
        menu.PresentInventoryCharmsPanel();
    });
    const auto items = kit.Button("ItemsButton", "$Inventory_Items", Tone::Green).OnClick(menu, [&menu] {
        menu.PresentInventoryItemsPanel();
    });
    const auto close = kit.CloseButton().OnClick(menu, [&menu] { menu.DismissInventoryPanel(); });
    dialog.Add(intro, charms, items, close);
}

void BuildCharmInventory(Kit& map, MainMenu& menu) {
    Kit kit(map.Root().AddChild("CharmInventory"));
    kit.Root().Add<Canvas>(Layers::kInventoryList);
    const auto dialog = kit.Dialog<InventoryCharmsPanel>("$Inventory_Charms", DialogOptions{.width = 960});
    dialog.With<PanelSounds>();
    auto& display = dialog.GetNode().Add<CharmInventoryDisplay>();
    // Has to come before CharmGrid, which ends with display.SetCharms(): set afterwards, the type
    // would be missing from that first fill.
    display._displayType = CharmEntryType::Inventory;
    const auto hint = kit.Text("$Inventory_Charms_Hint", Theme::kCaption).Wide();
    const auto list = CharmGrid(kit, display, 1150);
    const auto close = kit.CloseButton().OnClick(menu, [&menu] { menu.DismissInventoryCharmsPanel(); });
    dialog.Add(hint, list, close);
}

void BuildItemInventory(Kit& map, MainMenu& menu) {
    Kit kit(map.Root().AddChild("ItemInventory"));
    kit.Root().Add<Canvas>(Layers::kInventoryList);
    const auto dialog = kit.Dialog<InventoryItemsPanel>("$Inventory_Items");
    dialog.With<PanelSounds>();
    InventoryItemsPanel& panel = *dialog;
    const auto list = kit.List("Items", 1000);
    // Starts hidden and is handed to the panel as emptyNotice, so that the panel can show it when
    // there is nothing to list.
    const auto empty = kit.Text("$Inventory_Items_Empty", Theme::kCaption).Named("Empty").Wide().Hidden();
    list.Add(empty);
    panel.emptyNotice = empty.GetNode();
    // The rows are made under the scrolling content node, the same parent that already holds the
    // notice. That node therefore has one child which is not a row.
    panel.itemsList = Inventory_ItemsListView(list->content->GetNode(), TemplateRef(kItemEntryTemplate));
    const auto close = kit.CloseButton().OnClick(menu, [&menu] { menu.DismissInventoryItemsPanel(); });
    dialog.Add(list, close);
}

void BuildWallpaperInventory(Kit& map, MainMenu& menu) {
    Kit kit(map.Root().AddChild("WallpaperInventory"));
    kit.Root().Add<Canvas>(Layers::kInventoryList);
    const auto dialog = kit.Dialog<InventoryWallpapersPanel>("$Inventory_Wallpapers");
    dialog.With<PanelSounds>();
    InventoryWallpapersPanel& panel = *dialog;
    const auto list = kit.List("Wallpapers", 700);
    list.Add(kit.Text("$Inventory_Wallpapers_Empty", Theme::kCaption).Named("Empty").Wide());
    panel.itemsList =
        Inventory_WallpapersListView(list->content->GetNode(), TemplateRef(kWallpaperEntryTemplate));
    const auto close = kit.CloseButton().OnClick(menu, [&menu] { menu.DismissInventoryWallpaperPanel(); });
    dialog.Add(list, close);
}

void BuildCharmSelection(Kit& map, MainMenu& menu) {
    Kit kit(map.Root().AddChild("CharmSelection"));
    kit.Root().Add<Canvas>(Layers::kCharmSelection);
    const auto dialog =
        kit.Dialog<CharmSelectionPanel>("$CharmSelection_Header", DialogOptions{.width = 960});
    dialog.With<PanelSounds>();
    auto& display = dialog.GetNode().Add<CharmInventoryDisplay>();
    // The type is what sets this display apart from the charm inventory's. Both use the same grid
    // and the same entry template, so a change to CharmEntry shows in both.
    display._displayType = CharmEntryType::Selection;
    const auto hint = kit.Text("$CharmSelection_Hint", Theme::kCaption).Wide();
    const auto list = CharmGrid(kit, display, 900);
    // From here a charm's page may choose it as well.
    CharmSelectionPanel& panel = *dialog;
    const auto all =
        kit.Button("AllCharms", "$CharmSelection_AllCharms", Tone::Purple).OnClick(panel, [&panel, &menu] {
            // The opposite of the hide call on the inventory's charms button. Both routes set the
            // state of the select button before the charm list opens, so neither inherits what the
            // other left behind; a new route to the list needs one of the two calls as well.
            menu.GUI_ShowCharmSelectInfoButton();
            panel.OpenInventory();
        });
    const auto close = kit.CloseButton().OnClick(menu, [&menu] { menu.DismissCharmSelectionPanel(); });
    dialog.Add(hint, list, all, close);
}

// The name, description, pips and select button are handed to the panel as they are made, the
// remaining parts in one block after the dialog is filled.
void BuildCharmInformation(Kit& map, MainMenu& menu) {
    Kit kit(map.Root().AddChild("CharmInformation"));
    kit.Root().Add<Canvas>(Layers::kCharmInformation);
    const auto dialog = kit.Dialog<CharmInformationPanel>("$CharmInformation_Header");
    dialog.With<PanelSounds>();
    CharmInformationPanel& panel = *dialog;

    const auto portrait = kit.Picture("ui/reward/charm-portrait").Named("Portrait").Size({300, 300});
    portrait->keepAspect = true;
    const auto back = kit.Icon("ui/reward/charm-back", 150).Named("IconBack");
    const auto icon = kit.Icon("ui/charm/hidden", 120).Named("Icon");
    back.Add(icon);
    icon.At(Align::kCenter);
    const auto pictures = kit.Row({portrait, back}, 20).Named("Pictures");

    const auto name = kit.Text("", Theme::kBanner).Named("Name").Wide();
    // The label starts with an empty string and no key, so the LocalizedString that the panel
    // keeps is added here.
    panel._name = name.GetNode().Add<LocalizedString>();
    const auto pips = kit.Row({}, 8).Named("Pips");
    for (int i = 0; i < 3; ++i) {
        const auto pip = kit.Icon("ui/icon/star", 60).Named("Pip");
        pips.Add(pip);
        panel.levelPips.emplace_back(*pip);
    }
    const auto description = kit.Text("", Theme::kBody).Named("Description").Wide();
    panel._description = description.GetNode().Add<LocalizedString>();

    const auto zuvi = kit.Icon("ui/icon/star", 72).Named("ChargeIcon");
    const auto charge = kit.Text("", Theme::kHeading).Named("Charge").Width(120);
    const auto chargeRow =
        kit.Row({kit.Text("$CharmInformation_Charge", kRowText).Width(420), zuvi, charge}, 16)
            .Named("ChargeRow");

    const auto meter = kit.Meter("Macarons", Tone::Pink).Width(600);
    const auto progress = kit.Text("", Theme::kCaption.Sized(34)).Named("Progress").Stretch();
    meter.Add(progress);
    // The caption and the meter share a column, so that macaronProgressParent covers both and no
    // caption is left without its meter.
    const auto macarons = kit.Column({kit.Text("$CharmInformation_Macarons", Theme::kCaption), meter}, 8)
                              .Named("MacaronProgress");

    const auto choose = kit.Button("Select", "$CharmInformation_Select", Tone::Green)
                            .OnClick(&CharmInformationPanel::GUI_SelectCurrentCharm)
                            .Into(panel.selectButton);
    // Hidden to begin with, because this page can also be reached from the inventory, where there
    // is no level to choose a charm for.
    choose.Hidden();
    const auto close = kit.CloseButton().OnClick(menu, [&menu] { menu.DismissCharmInformationPanel(); });
    dialog.Add(pictures, name, pips, description, chargeRow, macarons, choose, close);

    panel._portrait = *portrait;
    panel._icon = *icon;
    panel._zuviIcon = *zuvi;
    panel.levelPipParent = pips.GetNode();
    panel._zuviCountText = *charge;
    panel.macaronProgressParent = macarons.GetNode();
    panel.macaronProgressFill = *meter;
    panel.macaronProgressText = *progress;
    // A charm charges from the tiles of its colour, so their art stands beside the charge.
    const auto colour = [](TileColor tile, std::uint32_t text) {
        // Searches the table by the color member of its rows. The result is used without a test
        // against the table's end, so each colour passed below needs its row in kTileColorLooks.
        const auto look = std::ranges::find(kTileColorLooks, tile, &TileColorLook::color);
        // The look's name becomes a folder: one named "red", say, would give
        // "board/tiles/red/idle". Renaming a look therefore means moving its art.
        const std::string art = std::string("board/tiles/") + look->name + "/idle";
        return CharmInformationPanel::ColorData{tile, Color::Hex(text), SpriteRef(art)};
    };
    // The second argument is the text colour as red, green and blue bytes: 0xffa44a is 255, 164
    // and 74.
    panel._colorDataRed = colour(TileColor::Red, 0xff6b7d);
    panel._colorDataBlack = colour(TileColor::Black, 0xb9a6ff);
    panel._colorDataYellow = colour(TileColor::Yellow, 0xffd84a);
    panel._colorDataOrange = colour(TileColor::Orange, 0xffa44a);
    panel._colorDataGreen = colour(TileColor::Green, 0x7be07b);
    panel._colorDataPurple = colour(TileColor::Purple, 0xe08cff);
}

} // namespace

// None of these builders hands anything to the next, and BuildOptions brings the support form
// along. What they do share is the charm entry template, which both charm grids instantiate on the
// spot.
void BuildOptionsPanels(Kit& kit, MainMenu& menu) {
    BuildOptions(kit, menu);
    BuildCredits(kit);
    BuildInventory(kit, menu);
    BuildCharmInventory(kit, menu);
    BuildItemInventory(kit, menu);
    BuildWallpaperInventory(kit, menu);
    BuildCharmSelection(kit, menu);
    BuildCharmInformation(kit, menu);
}

// The charm entry is needed as soon as the panels are built. The other two are only referred to
// there, and are instantiated when a list view makes its rows.
void RegisterOptionsTemplates() {
    Templates::Register(kCharmEntryTemplate, Kit::Builder(CharmEntry));
    Templates::Register(kItemEntryTemplate, Kit::Builder(ItemEntry));
    Templates::Register(kWallpaperEntryTemplate, Kit::Builder(WallpaperEntry));
}

} // namespace varelon
