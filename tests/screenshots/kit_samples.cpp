/*
 * Puts the kit's widgets together into a full sheet, a sample dialog and a sample form for
 * screenshots. Small helpers each build one group of widgets and return its root node, which the
 * public builders add to a frame or dialog. The values and selections are fixed, so the pictures
 * show chosen states such as disabled, checked or partly filled. Only the texts passed through
 * InTheLanguage follow the saved language; the rest read the same in every language.
 */
#include "screenshots/kit_samples.h"

#include "content/localization/localizer.h"
#include "scenes/kit/kit.h"

namespace varelon {
namespace {

constexpr TextStyle kEntryText = Theme::kBody.Aligned(HorizontalAlign::Left);

// Has no behaviour of its own; it is the component type that BuildSampleDialog gives to
// kit.Dialog.
class SamplePanel final : public Component {};

Node& Buttons(Kit& kit) {
    constexpr std::pair<const char*, Tone> kButtons[] = {{"Play", Tone::Green},   {"Invite", Tone::Pink},
                                                         {"Give up", Tone::Red},  {"Shop", Tone::Gold},
                                                         {"Later", Tone::Purple}, {"Back", Tone::Cream}};
    const auto grid = kit.Grid(Theme::kSmallButtonSize, 3);
    grid->spacing = {12, 16};
    for (const auto& [text, tone] : kButtons) {
        grid.Add(kit.Button(text, text, tone, Theme::kSmallButtonSize));
    }

    // Stands beside an enabled button of the same tone and height, so the two states can be
    // compared.
    const auto disabled = kit.Button("Disabled", "Not yet", Tone::Green, {400, 160});
    disabled->SetInteractable(false);
    return kit.Column({kit.Row({kit.Button("Big", "Let's go!", Tone::Green, {440, 160}), disabled}), grid},
                      16);
}

Node& IconButtons(Kit& kit) {
    constexpr const char* kGlyphs[] = {"check", "plus",  "close", "pause", "gear", "sound",
                                       "music", "globe", "back",  "home",  "play", "retry",
                                       "info",  "minus", "left",  "right", "up",   "down"};
    // Also the number of tones in use: the running count modulo six picks the tone, so each column
    // keeps one tone. "check" is number 0 and "music" number 6, and both get tone 0. A larger
    // value here needs as many values in Tone, since the cast checks nothing.
    constexpr int kColumns = 6;
    const auto grid = kit.Grid({Theme::kIconButtonWidth, 144}, kColumns);
    grid->spacing = {14, 8};

    int count = 0;
    // Each glyph is copied into a std::string because the path below is joined with +, which does
    // not work on two C strings.
    for (const std::string glyph : kGlyphs) {
        grid.Add(kit.IconButton(glyph, "ui/glyph/" + glyph, static_cast<Tone>(count++ % kColumns)));
    }
    return grid;
}

Node& Icons(Kit& kit) {
    const auto row = kit.Row({}, 12);
    for (const std::string icon : {"heart", "heart-empty", "gem", "star", "star-empty", "lock", "tick"}) {
        row.Add(kit.Icon("ui/icon/" + icon));
    }
    return kit.Well({row});
}

// The amount is a share of the whole: 0.7 fills seven tenths and 1 fills the meter. It is passed
// on unchecked.
Node& Meter(Kit& kit, Tone tone, float amount) {
    const auto meter = kit.Meter("Meter", tone);
    meter->fillAmount = amount;
    return meter;
}

// Shared by the kit sheet and the sample dialog, so a change here shows in both. The badges run
// from one digit to three, and the locked slot has none.
Node& Slots(Kit& kit) {
    const auto locked = kit.SlotButton("Locked", "ui/icon/lock");
    locked->SetInteractable(false);
    return kit.Row({kit.SlotButton("Stars", "ui/icon/star").Add(kit.Badge("3")),
                    kit.SlotButton("Hearts", "ui/icon/heart").Add(kit.Badge("12")),
                    kit.SlotButton("Gems", "ui/icon/gem").Add(kit.Badge("250")), locked},
                   52);
}

Node& Friends(Kit& kit) {
    const auto list = kit.List("Friends", 430);
    for (const char* name : {"Marigold", "Old Man Quince", "Zoé", "Bramble", "Pip"}) {
        list.Add(kit.ListRow({kit.Icon("ui/icon/heart", 88), kit.Text(name, kEntryText).Wide(),
                              kit.Button("Send", "Send", Tone::Green, {210, 96})}));
    }
    return list;
}

Node& Settings(Kit& kit) {
    const auto volume = kit.Slider("Volume");
    volume->SetValue(0.65f);
    // This field gets a text, while the friend code field below is left without one, so the row
    // shows both states.
    const auto name = kit.TextField("Name", "Your name");
    name->SetText("Pibbo");

    const auto settings = kit.Column({}, 20).Wide();
    settings.Add(kit.ListRow({kit.Text("Music", kEntryText).Width(200), volume}));
    settings.Add(kit.ListRow({kit.Text("Hints", kEntryText).Wide(), kit.CheckBox("Checked", true),
                              kit.CheckBox("Clear"), kit.Switch("On", true), kit.Switch("Off")}));
    settings.Add(kit.Row({name, kit.TextField("Code", "Friend code")}).Wide());
    return settings;
}

/// The texts leave room for the dropdown to open beside them.
Node& TextsAndDropdown(Kit& kit) {
    // The screenshot program opens this dropdown by tapping "Language", so the name has to stay
    // the same in both places.
    const auto language = kit.Dropdown("Language").Width(400);
    language->SetOptions({"English", "Français"});

    const auto texts = kit.Column({}, 10).Wide();
    texts.Add(kit.Text("A heading", Theme::kHeading), kit.Text("Some body text"));
    texts.Add(kit.Text("A caption wraps when it has more to say than one line can hold.", Theme::kCaption));

    // The fixed height reserves the space whether the dropdown is open or closed, and the top
    // alignment below keeps the language box level with the heading.
    const auto row = kit.Row({texts, language}).Wide().Height(350);
    row->alignment = Align::kTop;
    return row;
}

} // namespace

// Any saved language other than French gives the English text. The result is one of the two
// pointers passed in, not a copy, so it lives only as long as the caller's string; the calls here
// pass literals.
const char* InTheLanguage(const char* english, const char* french) {
    return Localizer::SavedLanguage() == SystemLanguage::French ? french : english;
}

void BuildKitSheet(Kit& kit) {
    kit.Box("Dimmer").Stretch().With<Image>(Theme::kDimmer.WithAlpha(0.3f));

    // The centres of the two frames lie 1060 units apart, from -535 to 525, which is 60 more than
    // the 1000 each frame is given. Change the size and the offsets together.
    const auto buttons = kit.Frame("Buttons", 1000).At(Align::kCenter, {-535, -30});
    // C++ does not fix the order in which these arguments are evaluated, so no helper may count on
    // another having run before it.
    buttons.Add(Buttons(kit), IconButtons(kit), Slots(kit), Icons(kit));
    buttons.Add(kit.Row({kit.Counter("Hearts", "ui/icon/heart", InTheLanguage("5  Full", "5  Plein")),
                         kit.Counter("Gems", "ui/icon/gem", "14,280")}));

    const auto controls = kit.Frame("Controls", 1000).At(Align::kCenter, {525, -30}).Add(kit.CloseButton());
    controls.Add(
        kit.Tabs({kit.Tab("Friends", "Friends"), kit.Tab("Gifts", "Gifts"), kit.Tab("News", "News")}));
    controls.Add(Friends(kit), Settings(kit));
    controls.Add(
        kit.Row({Meter(kit, Tone::Green, 0.7f), Meter(kit, Tone::Gold, 1), Meter(kit, Tone::Pink, 0.35f)})
            .Wide());
    controls.Add(TextsAndDropdown(kit));
}

void BuildSampleDialog(Kit& kit) {
    const auto dialog = kit.Dialog<SamplePanel>(InTheLanguage("Level 8", "Niveau 8"), {.opensAtOnce = true});
    dialog.Add(kit.CloseButton());

    const auto stars = kit.Row(
        {kit.Icon("ui/icon/star", 170), kit.Icon("ui/icon/star", 220), kit.Icon("ui/icon/star-empty", 170)},
        0);
    // The icons differ in size, 170, 220 and 170, so standing them on a common foot lets the
    // middle star rise 50 units above its neighbours.
    stars->alignment = Align::kBottom;
    dialog.Add(stars);
    dialog.Add(kit.Well(
        {kit.Row({kit.Icon("ui/icon/gem", 120),
                  kit.Text(InTheLanguage("Collect 12 gems", "Récoltez 12 gemmes"), Theme::kHeading)})}));
    dialog.Add(kit.Text(InTheLanguage("Choose your boosters", "Choisissez vos bonus"), Theme::kCaption),
               Slots(kit), kit.Box("Gap").Height(0));
    dialog.Add(kit.Button("Play", InTheLanguage("Play", "Jouer")));

    // The two counters are placed by the kit itself and not added to the dialog, at equal
    // distances left and right of the middle.
    kit.Counter("Hearts", "ui/icon/heart", InTheLanguage("5  Full", "5  Plein"))
        .At(Align::kTop, {-260, -110});
    kit.Counter("Gems", "ui/icon/gem", "120").At(Align::kTop, {260, -110});
}

void BuildSampleForm(Kit& kit) {
    const auto message = kit.TextField("Message", "Your message", TextContent::Lines);
    // Holds a line break as well as a long second line, so the field shows both a forced break and
    // a text that may need wrapping.
    message->SetText("Hello!\nThe orchard is lovely, but I lost a heart on the way to the harbour.");
    // Tapped by this name in the screenshot program, which then shows the long list open.
    const auto fruit = kit.Dropdown("Fruit");
    fruit->SetOptions(
        {"Apple", "Apricot", "Cherry", "Damson", "Fig", "Medlar", "Peach", "Pear", "Plum", "Quince"});

    // The offset lifts the form above the middle of the canvas, which leaves space beneath it for
    // the open list.
    const auto form = kit.Frame("Write to us").At(Align::kCenter, {0, 380});
    form.Add(kit.TextField("Address", "Your address", TextContent::EmailAddress), message, fruit);
}

} // namespace varelon
