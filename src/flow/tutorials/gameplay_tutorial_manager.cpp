#include "flow/tutorials/gameplay_tutorial_manager.h"

#include "content/entities/charm_data.h"
#include "core/messages/message_center.h"

namespace varelon {

void GameplayTutorialManager::Start() {
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(*this, [this](const GridPhase& phase) {
        if (phase.Type != GridPhaseType::CheckTutorial || phase.IsCompleted || checking.IsRunning()) return;
        checking = StartSequence(CheckTutorial());
    });
}

void GameplayTutorialManager::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::GridPhaseUpdated>(*this);
}

Sequence GameplayTutorialManager::CheckTutorial() {
    // The turn goes on in the next frame, as it would after a tutorial.
    co_await NextFrame();
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{GridPhaseType::CheckTutorial, true});
}

void UncontestedBattlePhases::Start() {
    MessageCenter::AddListener<MessageID::BoardStarted>(
        *this, [] { MessageCenter::QueueMessage<MessageID::SetBoonspark>(std::shared_ptr<CharmData>()); });
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(*this, [](const GridPhase& phase) {
        const bool battlePhase =
            phase.Type == GridPhaseType::EnemyAbility || phase.Type == GridPhaseType::PlayerAbility;
        if (battlePhase && !phase.IsCompleted) {
            MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{phase.Type, true});
        }
    });
}

void UncontestedBattlePhases::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::GridPhaseUpdated>(*this);
}

} // namespace varelon
