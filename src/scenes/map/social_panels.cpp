/*
 * Builds the map's friends, mailbox, profile, picture choice and daily gift dialogs, the buttons
 * that lead to them and the templates of their rows. BuildSocialPanels makes the gift rewards and
 * the profile first, because the mailbox and the friends panel are handed references to them. At
 * its end it searches the map for the GiftPanel that SocialButtons puts on the gift button, so the
 * buttons must already hang under the map's root for the two to be linked. The lists hold a
 * content node and a template reference, and the builders behind those references are filed by
 * RegisterSocialTemplates.
 */
#include "scenes/map/social_panels.h"

#include "content/localization/components/localized_string.h"
#include "platform/engine/node.h"
#include "platform/engine/templates.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/layout/content_fitter.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/layers.h"
#include "scenes/kit/stacked_title.h"
#include "scenes/kit/tap_feedback.h"
#include "scenes/victory/level_end_panels.h"
#include "ui/friends/friends_panel.h"
#include "ui/gifts/gift_panel.h"
#include "ui/mailbox/mailbox_panel.h"
#include "ui/menu/main_menu.h"
#include "ui/player/player_widgets.h"
#include "ui/profile/profile_panels.h"
#include "ui/rewards/login_streak_display.h"
#include "ui/rewards/macaron_box_panel.h"
#include "ui/screens/panel_sounds.h"
#include "ui/tutorials/tutorial_focus.h"

#include <string>
#include <type_traits>

namespace varelon {
namespace {

// Each name is used twice, once to register a builder and once in a TemplateRef. The two meet only
// through the string, so both sides should keep using the constant.
constexpr const char* kFriendEntry = "FriendsListEntry";
constexpr const char* kSuggestedEntry = "SuggestedFriendEntry";
constexpr const char* kLeaderboardEntry = "FriendsLeaderboardEntry";
constexpr const char* kNoteEntry = "MailNotificationEntry";
constexpr const char* kGiftEntry = "MailGiftEntry";
constexpr const char* kGiftItemEntry = "MailGiftItem";
constexpr const char* kRequestEntry = "MailFriendRequestEntry";
constexpr const char* kIconChoiceEntry = "ChangeIconEntry";
constexpr const char* kBannerChoiceEntry = "ChangeBannerEntry";
constexpr const char* kBackgroundChoiceEntry = "ChangeBackgroundEntry";
constexpr const char* kGiftGlow = "GiftGlow";
constexpr const char* kGiftReady = "GiftReadyBurst";

// The row of days is sized for this number: 7 cells of 128 and 6 gaps of 4 make 920, inside a card
// 1040 wide. An eighth day would need 1052.
constexpr int kStreakDays = 7;
constexpr float kEntryWidth = 760;

/// An entry's own node: as wide as its list, as tall as its row.
Widget<VerticalLayout> EntryRoot(Kit& kit) {
    // Children take the full width but keep their own height, so an entry grows when a row inside
    // it does, as a parcel's does when its message opens.
    auto& column = kit.Root().Add<VerticalLayout>();
    column.childWidth = ChildSize::Expand;
    column.childHeight = ChildSize::Preferred;
    kit.Root().Add<LayoutElement>().width = {kEntryWidth, kEntryWidth, 1};
    return {kit.Root(), column};
}

/// A line of text that a player wrote, shown as it stands.
Widget<Label> PlayerText(Kit& kit, std::string name, const TextStyle& style) {
    const auto text = kit.Text({}, style).Named(std::move(name)).Wide();
    // Names and messages come from other people. With markup off, a tag typed into one appears as
    // plain characters instead of restyling the label.
    text->format.markup = false;
    text->format.horizontal = HorizontalAlign::Left;
    return text;
}

/// A notice in an empty list of what will appear in it.
Widget<Label> EmptyNotice(Kit& kit, std::string name, std::string text) {
    const auto notice = kit.Text(std::move(text), Theme::kCaption).Named(std::move(name)).Wide();
    return notice;
}

// ---- Friends

void FriendRow(Kit& kit, bool withAddButton) {
    // Serves the friend list and the suggestions alike. Without the button, _addButton is not
    // assigned here, so code in the entry has to allow for a row that has none.
    auto& entry = kit.Root().Add<FriendsList_Entry>();
    const auto root = EntryRoot(kit);
    const auto row = kit.ListRow();
    root.Add(row);
    const auto photo = kit.Icon("ui/icon/avatar", 104).Named("Photo").Into(entry._iconImage);
    const auto name = PlayerText(kit, "Name", Theme::kBody).Into(entry._nameText);
    row.Add(photo, name);
    if (withAddButton) {
        const auto add = kit.IconButton("Add", "ui/glyph/plus", Tone::Green, 110)
                             .OnClick(&FriendsList_Entry::AddSuggestedFriend)
                             .Into(entry._addButton);
        row.Add(add);
    }
}

void LeaderboardRow(Kit& kit) {
    auto& entry = kit.Root().Add<LeaderboardList_Entry>();
    const auto root = EntryRoot(kit);
    const auto row = kit.ListRow();
    root.Add(row);
    // Rank and score have fixed widths, which keeps the names of all rows starting and ending at
    // the same places. The "1" and "0" are only starting texts; the entry gets both labels to
    // write its own.
    row.Add(kit.Text("1", Theme::kHeading).Named("Rank").Width(90).Into(entry._indexText),
            kit.Icon("ui/icon/avatar", 96).Named("Photo").Into(entry._iconImage),
            PlayerText(kit, "Name", Theme::kBody).Into(entry._nameText),
            kit.Text("0", Theme::kCaption).Named("Score").Width(190).Into(entry._scoreText));
}

// Both views are built into the same dialog and the tabs switch between them. The profile panel is
// only referred to, so it has to be built before this one.
void BuildFriendsPanel(Kit& map, MainMenu& menu, Node& profilePanel) {
    Kit kit(map.Root().AddChild("FriendsPanel"));
    kit.Root().Add<Canvas>(Layers::kFooterPanels);
    const auto dialog = kit.Dialog<FriendsPanel>("$Friends_Header");
    dialog.With<PanelSounds>();
    FriendsPanel& panel = *dialog;
    panel._userProfilePanel = profilePanel;

    const auto friendsTab = kit.Tab("FriendsTab", "$Friends_Tab_List");
    const auto addTab = kit.Tab("AddFriendTab", "$Friends_Tab_Add");
    const auto tabs = kit.Tabs({friendsTab, addTab});
    // The panel gets handles to the toggles as well as their changes, so it can also read or set
    // the open tab itself.
    friendsTab.Into(panel.friendListToggle);
    addTab.Into(panel.addFriendToggle);

    // The friend list.
    const auto friendsView = kit.Column({}, Theme::kGap).Named("FriendListView").Wide();
    const auto friends = kit.List("Friends", 900);
    const auto noFriends = EmptyNotice(kit, "NoFriends", "$Friends_Empty").Into(panel.noFriendsNotice);
    friends.Add(noFriends);
    // The view makes its rows under the node that also holds the notice, so a clean-up of that
    // node must spare the notice.
    panel.friendsList = {friends->content->GetNode(), TemplateRef(kFriendEntry)};
    friendsView.Add(friends);
    panel.friendListPanel = friendsView.GetNode();

    // The add-friend view: the player's own code, a field for another's, and players to add.
    const auto addView = kit.Column({}, 22).Named("AddFriendView").Wide();
    const auto code = kit.Text("$Generic_Label_FriendCode", Theme::kHeading).Named("MyFriendCode").Wide();
    code.GetNode().Add<PlayerFriendCodeWidget>();
    const auto ask = kit.Row({}, 20).Named("AddByCode").Wide();
    // The widget sits on the row that holds the field and the button, and both of their lambdas
    // refer to it. Since each change of the field goes to UpdateFriendCode, SendFriendRequest
    // needs no argument.
    auto& adder = ask.GetNode().Add<AddFriendWidget>();
    const auto field =
        kit.TextField("FriendCodeField", "$Friends_Code_Placeholder").Wide().Into(adder.inputField);
    field->changed.Add(adder, [&adder](const std::string& typed) { adder.UpdateFriendCode(typed); });
    const auto send =
        kit.IconButton("SendFriendRequest", "ui/glyph/check", Tone::Green, 130).OnClick(adder, [&adder] {
            adder.SendFriendRequest();
        });
    ask.Add(field, send);
    const auto suggestedTitle =
        kit.Text("$Friends_Suggested", Theme::kCaption).Named("SuggestedTitle").Wide();
    const auto suggested = kit.List("Suggested", 520);
    const auto noSuggestions =
        EmptyNotice(kit, "NoSuggestions", "$Friends_Suggested_Empty").Into(panel.noSuggestionsNotice);
    suggested.Add(noSuggestions);
    panel.suggestedFriendList = {suggested->content->GetNode(), TemplateRef(kSuggestedEntry)};
    addView.Add(code, ask, suggestedTitle, suggested);
    panel.addFriendPanel = addView.GetNode();
    // The made-up leaderboard of the friends has no place on the panel.
    panel.leaderboardList = {{}, TemplateRef(kLeaderboardEntry)};

    const auto profile = kit.IconButton("FriendsProfile", "ui/glyph/info", Tone::Gold, 116)
                             .At(Align::kTopLeft, {30, -36})
                             .OnClick(&FriendsPanel::PresentUserProfilePanel);
    const auto close = kit.CloseButton().OnClick(menu, [&menu] { menu.DismissFriendListPanel(); });
    dialog.Add(tabs, friendsView, addView, profile, close);
    // Connected after the panel has received both views and both toggles, so a change that is
    // reported finds all of them in place.
    friendsTab.OnChange(&FriendsPanel::ToggleFriendList);
    addTab.OnChange(&FriendsPanel::ToggleAddFriends);
    // Without this the two views would stand in the dialog together until a tab is first changed.
    addView.GetNode().SetActive(false);
}

// ---- Mailbox

/// A parcel: who sent it, and a message that opens with a tap on the row.
template <class Entry>
void ParcelRow(Kit& kit, bool isGift) {
    // Entry has to offer ToggleExpansion, Dismiss and the fields filled below. isGift only picks
    // the pictures, while the type decides whether there are items, so the two must agree: the
    // registrations pair Mailbox_ItemEntry with true and the notification entry with false.
    auto& entry = kit.Root().Add<Entry>();
    const auto root = EntryRoot(kit);
    const auto row = kit.ListRow();
    root.Add(row);
    // The row's own node becomes a button, so a tap on its words or picture opens the message,
    // while the Open button at its end keeps a separate click.
    auto& face = row.GetNode().Add<Button>();
    face.clicked.Add(entry, [&entry] { entry.ToggleExpansion(); });
    TapFeedback::Give(face, row, Theme::kTapSound);

    const auto icon =
        kit.Icon(isGift ? "ui/reward/box" : "ui/icon/avatar", 104).Named("Photo").Into(entry._iconImage);
    const auto words = kit.Column({}, 4).Named("Words").Wide();
    const auto name = PlayerText(kit, "Sender", Theme::kCaption).Into(entry._nameText);
    const auto hint = kit.Text("$Mailbox_TapToRead", Theme::kBody).Named("ReadHint").Wide();
    hint->format.horizontal = HorizontalAlign::Left;
    const auto message = PlayerText(kit, "Message", Theme::kBody).Into(entry._messageText);
    words.Add(name, hint, message);
    // Decided at compile time, because a plain if would still have to compile itemsListView for
    // the notification entry, a type of which nothing here asks such a field.
    if constexpr (std::is_same_v<Entry, Mailbox_ItemEntry>) {
        const auto items = kit.Row({}, 10).Named("GiftItems");
        words.Add(items);
        entry.itemsListView = {items.GetNode(), TemplateRef(kGiftItemEntry)};
    }
    const auto open = kit.IconButton("Open", isGift ? "ui/glyph/gift" : "ui/glyph/check", Tone::Gold, 110)
                          .OnClick(&Entry::Dismiss);
    row.Add(icon, words, open);

    auto& animator = kit.Root().Add<Animator>();
    // Each state sets both the hint and the message, so exactly one of them shows in either state,
    // whatever was visible before.
    animator.AddState("Collapsed", AnimationClip().Show(hint).Hide(message));
    // The message grows from 0.9 to 1 in a quarter of a second, and OutBack carries it slightly
    // past full size before it settles.
    animator.AddState("Expanded", AnimationClip().Hide(hint).Show(message).Scale(
                                      message, {{0, 0.9f}, {0.25f, 1, Ease::OutBack}}));
    // The two transitions mirror each other on one flag, so the row can be opened and closed any
    // number of times. The name "Expand" must match what the entry sets on its animator.
    animator.AddTransition({.from = "Collapsed", .to = "Expanded", .when = {"Expand", true}});
    animator.AddTransition({.from = "Expanded", .to = "Collapsed", .when = {"Expand", false}});
    entry.animator = animator;
}

/// One thing that a gift holds: its picture, with how many under it.
void GiftItem(Kit& kit) {
    // The picture is 24 smaller than its plate, 80 on 104, which leaves a rim of 12 all round.
    constexpr float kSize = 104;
    Node& node = kit.Root();
    // The same entry component as in the item inventory, but only its picture and quantity are set
    // here; this small form has no label for a name.
    auto& entry = node.Add<Inventory_ItemList_Entry>();
    const auto plate = kit.Icon("ui/round/cream", kSize).Named("Plate");
    const auto icon = kit.Icon("ui/round/cream", kSize - 24).Named("Icon").Into(entry._iconImage);
    const auto count = kit.Badge().Named("Quantity").Into(entry._quantityText);
    plate.Add(icon, count);
    icon.At(Align::kCenter);
    count.At(Align::kBottomRight, {6, -6});
    UiRect::Of(node).SetSize({kSize, kSize});
    // The rectangle's size alone does not tell a surrounding layout what to reserve, so it is
    // repeated as layout values. The final zeros keep a lone item from being stretched across the
    // row.
    node.GetOrAdd<LayoutElement>().width = {kSize, kSize, 0};
    node.GetOrAdd<LayoutElement>().height = {kSize, kSize, 0};
}

void RequestRow(Kit& kit) {
    auto& entry = kit.Root().Add<Mailbox_FriendRequest_Entry>();
    const auto root = EntryRoot(kit);
    const auto row = kit.ListRow();
    root.Add(row);
    const auto pick = kit.CheckBox("Pick").Into(entry._toggle);
    // Passes the box's new state on to the entry, so that the request itself knows whether it is
    // picked. The bar under the list has a box of its own that reports to the panel instead.
    pick->changed.Add(entry, [&entry](bool on) { entry.Toggle(on); });
    const auto photo = kit.Icon("ui/icon/avatar", 88).Named("Photo").Into(entry._iconImage);
    const auto message = kit.Text("$Mailbox_FriendRequest", Theme::kBody).Named("RequestMessage").Wide();
    message->format.horizontal = HorizontalAlign::Left;
    message.Into(entry._messageText);
    const auto accept = kit.IconButton("Accept", "ui/glyph/check", Tone::Green, 96)
                            .OnClick(&Mailbox_FriendRequest_Entry::Accept);
    const auto decline = kit.IconButton("Decline", "ui/glyph/close", Tone::Pink, 96)
                             .OnClick(&Mailbox_FriendRequest_Entry::Decline);
    // The answers go under the message and not beside it, so that the text keeps the width of its
    // column.
    const auto answers = kit.Row({accept, decline}, 18).Named("Answers");
    const auto words = kit.Column({message, answers}, 8).Named("Words").Wide();
    row.Add(pick, photo, words);
}

/// A heading over a column of rows, which the list view fills.
Widget<VerticalLayout> Section(Kit& kit, const std::string& name, std::string title, Handle<Node>& rowsOut) {
    // Yields two things: the whole section as the return value, to be placed, and the inner column
    // through rowsOut, for the list view. The heading stays outside that column, so it is not
    // among the rows that the view manages.
    const auto section = kit.Column({}, 14).Named(name).Wide();
    const auto heading = kit.Text(std::move(title), Theme::kCaption).Named(name + "Title").Wide();
    const auto rows = kit.Column({}, 14).Named(name + "Rows").Wide();
    section.Add(heading, rows);
    rowsOut = rows.GetNode();
    return section;
}

void BuildMailboxPanel(Kit& map, MainMenu& menu, MacaronBoxPanel& rewards) {
    Kit kit(map.Root().AddChild("MailboxPanel"));
    kit.Root().Add<Canvas>(Layers::kFooterPanels);
    const auto dialog = kit.Dialog<MailboxPanel>("$Mailbox_Header");
    dialog.With<PanelSounds>();
    MailboxPanel& panel = *dialog;
    // The rewards panel already exists at this point; the mailbox only keeps a reference to it for
    // showing what a gift held.
    panel.rewardDisplay = rewards;

    const auto list = kit.List("Mail", 1180);
    Node& content = list->content->GetNode();
    const auto empty = EmptyNotice(kit, "NoMail", "$Mailbox_Empty").Into(panel.emptyNotice);
    // Empty until Section fills them, so the list views below must be assigned after the three
    // calls.
    Handle<Node> giftRows;
    Handle<Node> noteRows;
    Handle<Node> requestRows;
    const auto gifts = Section(kit, "Gifts", "$Mailbox_Gifts", giftRows);
    const auto notes = Section(kit, "Notes", "$Mailbox_Notes", noteRows);
    const auto requests = Section(kit, "Requests", "$Mailbox_Requests", requestRows);
    // Wraps the scroll's content in a bare Widget just to use its Add. All three sections thus
    // share one scroll, in the order given, with the notice above them.
    Widget<>(content, UiRect::Of(content)).Add(empty, gifts, notes, requests);
    // These are the outer nodes, headings included, so hiding one takes its title away along with
    // its rows.
    panel.giftsSection = gifts.GetNode();
    panel.notesSection = notes.GetNode();
    panel.requestsSection = requests.GetNode();
    panel.itemList = {giftRows, TemplateRef(kGiftEntry)};
    panel.textList = {noteRows, TemplateRef(kNoteEntry)};
    panel.friendRequests = {requestRows, TemplateRef(kRequestEntry)};

    // What answers every picked request at once.
    const auto all = kit.CheckBox("PickAll");
    const auto allText = kit.Text("$Mailbox_PickAll", Theme::kCaption).Named("PickAllText").Width(110);
    const auto acceptAll = kit.Button("AcceptPicked", "$Mailbox_AcceptPicked", Tone::Green, {250, 116});
    const auto declineAll = kit.Button("DeclinePicked", "$Mailbox_DeclinePicked", Tone::Pink, {250, 116});
    // Added to the dialog beside the list and not inside it, so the answers stay in place while
    // the mail scrolls. The panel gets the row as a whole and can switch the four parts together.
    const auto answers = kit.Row({all, allText, acceptAll, declineAll}, 12).Named("RequestAnswers").Wide();
    answers.Into(panel.requestAnswers);

    const auto close = kit.CloseButton().OnClick(menu, [&menu] { menu.DismissMailboxPanel(); });
    dialog.Add(list, answers, close);
    all.OnChange(&MailboxPanel::ToggleAll);
    acceptAll.OnClick(&MailboxPanel::AcceptSelected);
    declineAll.OnClick(&MailboxPanel::DeclineSelected);
}

// ---- Profile

Node& BuildProfilePanel(Kit& map, MainMenu& menu) {
    // The result is the root with the canvas, not the dialog inside it, and the friends panel
    // stores that as its profile panel. The reference stays good after the local Kit is gone,
    // since the node belongs to the map's tree.
    Kit kit(map.Root().AddChild("ProfilePanel"));
    kit.Root().Add<Canvas>(Layers::kProfile);
    const auto dialog = kit.Dialog<UserProfilePanel>("$Profile_Header");
    dialog.With<PanelSounds>();

    // A photo of 220 centred on a disc of 260 leaves a ring of 20 around it.
    const auto portrait = kit.Icon("ui/round/cream", 260).Named("ProfilePortrait");
    const auto photo = kit.Icon("ui/icon/avatar", 220).Named("ProfilePhoto");
    portrait.Add(photo);
    photo.At(Align::kCenter);
    // Each picture or text on this page carries the small component that fills it.
    // UserProfilePanel is therefore given no handles, and a part can be moved or removed without
    // touching that class.
    photo.GetNode().Add<PlayerIconWidget>();
    const auto name = kit.Text("$Generic_Label_PlayerName", Theme::kHeading).Named("ProfileName").Wide();
    // The name is a player's own text and is shown without formatting, like those made by
    // PlayerText, which is not used here because this label starts from a localized key.
    name->format.markup = false;
    name.GetNode().Add<PlayerNameWidget>();
    const auto account = kit.Text("$Map_Account", Theme::kCaption).Named("ProfileProvider").Wide();
    account.GetNode().Add<PlayerProviderWidget>();
    const auto code = kit.Text("$Generic_Label_FriendCode", Theme::kBody).Named("ProfileFriendCode").Wide();
    code.GetNode().Add<PlayerFriendCodeWidget>();
    const auto hearts = kit.Counter("ProfileHearts", "ui/icon/heart").Size({300, 110});
    // The arrow leads to the counter's label, so the display is added to the label's node and not
    // to the counter around it.
    hearts->GetNode().Add<PlayerHeartDisplay>().labelHearts = *hearts;
    const auto well = kit.Well({name, account, code, hearts});
    const auto close = kit.CloseButton().OnClick(menu, [&menu] { menu.DismissUserProfilePanel(); });
    dialog.Add(portrait, well, close);
    return kit.Root();
}

/// A panel of pictures to choose from; there are none yet, so its list says so.
template <class Panel>
void BuildPictureChoicePanel(Kit& map, MainMenu& menu, std::string name, std::string title, const char* entry,
                             void (MainMenu::*dismiss)()) {
    // name is used again below for the list, "ChangeIconPanel" giving "ChangeIconPanelList", so it
    // must not be moved from here. The title is needed just once and is moved.
    Kit kit(map.Root().AddChild(name));
    kit.Root().Add<Canvas>(Layers::kFooterPanels);
    const auto dialog = kit.Dialog<Panel>(std::move(title));
    // The type of dialog depends on Panel, so the word template is needed; without it the compiler
    // would read the "<" as a comparison.
    dialog.GetNode().template Add<PanelSounds>();
    const auto list = kit.List(name + "List", 700);
    list.Add(EmptyNotice(kit, "NoPictures", "$Profile_NoPictures"));
    dialog->list = {list->content->GetNode(), TemplateRef(entry)};
    // dismiss is captured by value because the parameter is gone by the time of the tap. The inner
    // parentheses are needed too, as a call binds more tightly than the member pointer operator.
    const auto close = kit.CloseButton().OnClick(menu, [&menu, dismiss] { (menu.*dismiss)(); });
    dialog.Add(list, close);
}

// ---- The daily gift's rewards

void StreakBox(Kit& kit, LoginStreakBox& box) {
    // Fills one day's cell. The closed and the open picture lie on top of each other in Face, and
    // the box gets a handle to each so that it can show one at a time.
    const auto label = kit.Text("$DailyReward_Day", Theme::kCaption.Sized(34)).Named("Day").Size({128, 50});
    box.label = label.GetNode().Get<LocalizedString>();
    const auto closed = kit.Icon("ui/reward/box", 110).Named("Closed");
    const auto open = kit.Box("Open").Size({130, 130});
    const auto glow = kit.Picture("ui/glow").Named("OpenGlow").Size({150, 150}).At(Align::kCenter);
    const auto star = kit.Icon("ui/icon/star", 96).Named("OpenStar").At(Align::kCenter);
    open.Add(glow, star);
    auto& opening = open.GetNode().Add<Animator>();
    // The star grows from nothing to 1.25 at 0.4 seconds and is back at its true size at 0.6, the
    // moment when the glow has finished its turn of 60 degrees.
    opening.AddState("Opening", AnimationClip()
                                    .Scale(star, {{0, 0}, {0.4f, 1.25f, Ease::OutBack}, {0.6f, 1}})
                                    .Rotation(glow, {{0, 0}, {0.6f, 60}}));
    const auto stack = kit.Box("Face").Size({130, 130});
    stack.Add(closed, open);
    closed.At(Align::kCenter);
    open.At(Align::kCenter);
    // The label and Face are not added to anything by hand: they already hang under the kit's
    // root, and this layout stacks them there with a gap of 4.
    kit.Root().Add<VerticalLayout>(4);
    box.closedState = closed.GetNode();
    box.openState = open.GetNode();
    static_cast<void>(stack);
}

MacaronBoxPanel& BuildGiftRewardsPanel(Kit& map) {
    Node& holder = map.Root().AddChild("GiftRewards");
    holder.Add<Canvas>(Layers::kRewards);
    Kit kit(holder);
    // The box panel itself comes from the shared builder; the rest of this function adds the
    // streak card on the same canvas.
    MacaronBoxPanel& panel = BuildMacaronBoxPanel(kit);

    // The streak's card names the gift itself, in place of the banner over the box.
    const auto card =
        kit.Frame("$DailyReward_Label_Header", 1040).Named("LoginStreak").At(Align::kCenter, {0, 80});
    auto& display = card.GetNode().Add<LoginStreakDisplay>();
    const auto streak = kit.Row({}, 4).Named("StreakDays");
    card.Add(kit.Text("$DailyReward_Streak", Theme::kHeading).Named("StreakTitle").Wide(), streak);
    for (int day = 0; day < kStreakDays; ++day) {
        Node& cell = streak.GetNode().AddChild("StreakDay" + std::to_string(day + 1));
        UiRect::Of(cell).SetSize({128, 190});
        auto& size = cell.Add<LayoutElement>();
        // Both size and layout values are fixed, so the cells stay equal however long a day's
        // label turns out in another language.
        size.width = {128, 128, 0};
        size.height = {190, 190, 0};
        // A Kit of its own for each day makes the pieces from StreakBox hang under that cell and
        // not under the holder of the whole panel.
        Kit inside(cell);
        auto& box = cell.Add<LoginStreakBox>();
        StreakBox(inside, box);
        // Added in the order of the days, so index 0 is the cell named StreakDay1 and index 6 is
        // StreakDay7.
        display.boxes.emplace_back(box);
    }
    // Kept out of sight until it is wanted; the panel reaches it through loginStreakDisplay.
    card.GetNode().SetActive(false);
    CoversTitlesBelow(card);
    panel.loginStreakDisplay = display;
    return panel;
}

// ---- The map's buttons

void GiftTemplates() {
    Templates::Register(
        kGiftGlow, Kit::Builder([](Kit& kit) {
            // The effect's root fills whatever it is placed on, so the centred glow lands in the
            // middle of the button.
            UiRect::Of(kit.Root()).Stretch();
            const auto glow = kit.Picture("ui/glow").Size({260, 260}).At(Align::kCenter);
            // The scale starts and ends at 0.85, so the pulse of 1.4 seconds repeats without a
            // jump in size.
            Animated(glow,
                     AnimationClip()
                         .Scale(glow, {{0, 0.85f}, {0.7f, 1.15f, Ease::InOut}, {1.4f, 0.85f, Ease::InOut}})
                         .Rotation(glow, {{0, 0}, {1.4f, 30}})
                         .Loop());
        }));
    Templates::Register(
        kGiftReady, Kit::Builder([](Kit& kit) {
            UiRect::Of(kit.Root()).Stretch();
            // Six sparkles, 60 degrees apart, close the full circle, so the count and the angle
            // must change together.
            for (int ray = 0; ray < 6; ++ray) {
                const auto sparkle = kit.Picture("ui/sparkle").Size({70, 70}).At(Align::kCenter);
                const float angle = 60.0f * static_cast<float>(ray);
                // The end point lies 130 from the centre: for ray 1, at 60 degrees, that is about
                // 65 across and 113 up or down, depending on the axis.
                const Vec2 out{std::cos(ToRadians(angle)) * 130, std::sin(ToRadians(angle)) * 130};
                // A sparkle reaches its end point at 0.5 seconds and has shrunk to nothing at 0.7,
                // so it fades out where it came to rest.
                Animated(sparkle, AnimationClip()
                                      .Position(sparkle, {{0, {0, 0}}, {0.5f, out, Ease::Out}})
                                      .Scale(sparkle, {{0, 0.3f}, {0.2f, 1, Ease::OutBack}, {0.7f, 0}}));
            }
            // Slightly longer than the 0.7 seconds of the sparkles. The burst removes itself, so
            // whoever starts it has nothing to clean up; a longer animation needs a longer time
            // here.
            kit.Root().Destroy(0.8f);
        }));
}

} // namespace

void BuildSocialPanels(Kit& map, MainMenu& menu) {
    // These two come first because of the references passed on below: the profile goes to the
    // friends panel, the rewards to the mailbox and to the gift button.
    MacaronBoxPanel& rewards = BuildGiftRewardsPanel(map);
    Node& profile = BuildProfilePanel(map, menu);
    BuildFriendsPanel(map, menu, profile);
    BuildMailboxPanel(map, menu, rewards);
    BuildPictureChoicePanel<ChangeIconPanel>(map, menu, "ChangeIconPanel", "$Profile_ChangeIcon",
                                             kIconChoiceEntry, &MainMenu::DismissChangeIconPanel);
    BuildPictureChoicePanel<ChangeBannerPanel>(map, menu, "ChangeBannerPanel", "$Profile_ChangeBanner",
                                               kBannerChoiceEntry, &MainMenu::DismissChangeBannerPanel);
    BuildPictureChoicePanel<ChangeBackgroundPanel>(map, menu, "ChangeBackgroundPanel",
                                                   "$Profile_ChangeBackground", kBackgroundChoiceEntry,
                                                   &MainMenu::DismissChangeBackgroundPanel);
    // The gift button is searched for, not passed in, and is found even while switched off. If the
    // map has no GiftPanel at this point, the step is skipped and nothing is linked.
    if (auto* gift = map.Root().GetInChildren<GiftPanel>(Search::IncludeInactive))
        gift->rewardsPanel = rewards;
}

/// "TutorialData/MapFriendsButton" and "TutorialData/MapMailboxButton".
constexpr const char* kFriendsTutorial = "1db291635ef64a1e8e2c0abb0da67a39";
constexpr const char* kMailboxTutorial = "5e73b679684545c09a7092deef9e769e";
/// "TutorialData/DailyGiftButton": Pibbo's words on the daily gift point the hand at it.
constexpr const char* kGiftTutorial = "a3f69e13e03a70ea2ce2d5cec9830d90";

// Returns the finished row for the caller to place. The lambdas keep references to the menu and to
// components on the buttons' own nodes, so the menu has to outlive the buttons.
Node& SocialButtons(Kit& kit, MainMenu& menu) {
    const auto friends =
        kit.IconButton("Friends", "ui/glyph/friends", Tone::Purple, 150).OnClick(menu, [&menu] {
            menu.PresentFriendListPanel();
        });

    const auto mail = kit.IconButton("Mailbox", "ui/glyph/mail", Tone::Purple, 150).OnClick(menu, [&menu] {
        menu.PresentMailboxPanel();
    });
    // A lesson on the map lifts each of them and points the hand at it.
    friends.GetNode().Add<TutorialFocus>().SetFocus(kFriendsTutorial, &*friends, TutorialFocusType::Hand, 0);
    mail.GetNode().Add<TutorialFocus>().SetFocus(kMailboxTutorial, &*mail, TutorialFocusType::Hand, 0);
    const auto badge = kit.Badge().Named("UnseenMail");
    mail.Add(badge);
    auto& unseen = mail.GetNode().Add<MailNotificationWidget>();
    // The widget gets the badge twice: as a node, to show or hide it, and as a label, to write the
    // number.
    unseen.notificationCount = badge.GetNode();
    unseen.notificationLabel = *badge;

    const auto gift = kit.IconButton("Gift", "ui/glyph/gift", Tone::Gold, 150);
    auto& panel = gift.GetNode().Add<GiftPanel>();
    // The panel sits on the button's own node and is also given the button, so it receives the tap
    // and can change the button that sent it.
    gift.OnClick(panel, [&panel] { panel.OnDailyRewardsClicked(); }).Into(panel._giftButton);
    gift.GetNode().Add<TutorialFocus>().SetFocus(kGiftTutorial, &*gift, TutorialFocusType::Hand, 0);
    const auto timer =
        kit.Text("$Main_Gift_Ready", Theme::kCaption.Sized(34)).Named("GiftTimer").Size({200, 50});
    gift.Add(timer);
    timer.At(Align::kBottom, {0, 4});
    // The text begins with the words for a gift that is ready. The panel holds its
    // LocalizedString, and so can put other words in their place.
    panel._timerText = timer.GetNode().Get<LocalizedString>();
    // Only references are stored here. The effects themselves are built from what GiftTemplates
    // registers, when the panel makes use of them.
    panel._readyVFX = TemplateRef(kGiftReady);
    panel.glowTemplate = TemplateRef(kGiftGlow);

    const auto row = kit.Row({gift, mail, friends}, 24).Named("SocialButtons");
    // std::ref is what lets the list hold the real nodes: a braced list of plain Node values would
    // copy them, and the animations would not reach the buttons.
    for (Node& button : {std::ref(gift.GetNode()), std::ref(mail.GetNode()), std::ref(friends.GetNode())}) {
        // All three buttons appear together, growing from nothing at 0.35 seconds to full size at
        // 0.85.
        Animated(button, AnimationClip().Scale(button, {{0.35f, 0}, {0.85f, 1, Ease::OutBack}}));
    }
    return row;
}

void RegisterSocialTemplates() {
    // A builder takes just a Kit, so rows with a further argument are wrapped in a lambda that
    // fixes it, while LeaderboardRow and the others with a single parameter are passed as they
    // are.
    Templates::Register(kFriendEntry, Kit::Builder([](Kit& kit) { FriendRow(kit, false); }));
    Templates::Register(kSuggestedEntry, Kit::Builder([](Kit& kit) { FriendRow(kit, true); }));
    Templates::Register(kLeaderboardEntry, Kit::Builder(LeaderboardRow));
    Templates::Register(
        kNoteEntry, Kit::Builder([](Kit& kit) { ParcelRow<Mailbox_NotificationList_Entry>(kit, false); }));
    Templates::Register(kGiftEntry, Kit::Builder([](Kit& kit) { ParcelRow<Mailbox_ItemEntry>(kit, true); }));
    Templates::Register(kGiftItemEntry, Kit::Builder(GiftItem));
    Templates::Register(kRequestEntry, Kit::Builder(RequestRow));
    // The argument only carries a type. The pointers passed below are null and are never followed;
    // the inner lambda asks decltype for the type and so needs no capture.
    const auto pictureChoice = [](auto* entryType) {
        return Kit::Builder([](Kit& kit) {
            using Entry = std::remove_pointer_t<decltype(entryType)>;
            kit.Root().Add<Entry>();
            EntryRoot(kit);
            kit.ListRow();
        });
    };
    Templates::Register(kIconChoiceEntry, pictureChoice(static_cast<ChangeIconList_Entry*>(nullptr)));
    Templates::Register(kBannerChoiceEntry, pictureChoice(static_cast<ChangeBannerList_Entry*>(nullptr)));
    Templates::Register(kBackgroundChoiceEntry,
                        pictureChoice(static_cast<ChangeBackgroundList_Entry*>(nullptr)));
    GiftTemplates();
}

} // namespace varelon
