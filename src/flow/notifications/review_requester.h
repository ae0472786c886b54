#pragma once

#include "platform/engine/async/task.h"
#include "platform/engine/component.h"

#include <string>

namespace varelon {

class IMapHandler;
class IMetadataHandler;
class Localizer;
class PuzzleCompletionLoader;

/// Asks the store for a review once the player has newly beaten an enemy's level, and never again once a
/// review flow has run or the player has answered the game's own prompt. It decides as the map starts.
class ReviewRequester final : public Component {
public:
    ReviewRequester(PuzzleCompletionLoader& completionLoader, IMetadataHandler& metadataHandler,
                    IMapHandler& mapHandler, Localizer* localizer);

    /// Runs the store's review flow, unless a review was already given.
    void RequestReview();
    /// The game's own three-way prompt.
    void Present();
    void SubmitReview();
    /// Counts as an answer, and opens a mail to support.
    void SubmitComplaint();
    void Cancel() {}

    /// Where a complaint is mailed.
    std::string supportEmail;

private:
    void Start() override;
    Task<> RunReviewFlow();

    PuzzleCompletionLoader& completionLoader;
    IMetadataHandler& metadataHandler;
    IMapHandler& mapHandler;
    Localizer* localizer;
};

} // namespace varelon
