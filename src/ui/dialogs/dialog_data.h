#pragma once

#include "content/assets/asset_data.h"
#include "platform/engine/templates.h"

#include <string>
#include <vector>

namespace varelon {

namespace dialog_data {

/// One line: who stands on each side, who speaks, and what is said.
struct Dialog {
    /// The key of the spoken text, which the speaking actors show.
    std::string Text;
    /// GUIDs of `DialogActorData`; empty for nobody.
    std::string LeftActor;
    std::string RightActor;
    bool LeftActorActive = false;
    bool RightActorActive = false;
    /// A tutorial that the line asks for, and which the dialog waits for; empty for none.
    std::string TutorialID;
};
BOOST_DESCRIBE_STRUCT(Dialog, (),
                      (Text, LeftActor, RightActor, LeftActorActive, RightActorActive, TutorialID))

struct DialogInfo {
    /// Hides the skip control.
    bool PreventSkip = false;
    /// Goes into the episode headline, "$dialog_ep_headline".
    std::string TitleLine1;
    /// The key of the title's second line.
    std::string TitleLine2;
    std::vector<Dialog> Transcript;
};
BOOST_DESCRIBE_STRUCT(DialogInfo, (), (PreventSkip, TitleLine1, TitleLine2, Transcript))

} // namespace dialog_data

/// A story dialog: an optional two-line episode title, then the lines in order. Its GUID is the dialog's id,
/// which `ShowDialog` carries.
///
///     {"data": {"TitleLine1": "3", "TitleLine2": "$Story_C1E3_Title",
///               "Transcript": [{"Text": "$Story_C1E3_1", "LeftActor": "@guid:DialogActorData/PibboHappy",
///                               "LeftActorActive": true}]}}
class DialogData final : public AssetData<dialog_data::DialogInfo> {
public:
    using Dialog = dialog_data::Dialog;
    using DialogInfo = dialog_data::DialogInfo;
};
BOOST_DESCRIBE_STRUCT(DialogData, (AssetData<dialog_data::DialogInfo>), ())

/// One face of one member of the cast: the template of its display, whose top node carries a
/// `DialogActorDisplay`. Its GUID is the actor id that dialog lines name.
class DialogActorData final : public AssetData<TemplateRef> {};
BOOST_DESCRIBE_STRUCT(DialogActorData, (AssetData<TemplateRef>), ())

} // namespace varelon
