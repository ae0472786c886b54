/*
 * Gives engine tests a component that records its lifecycle and a fixture that collects the
 * record. The probes, the fixture and the guards from NoteAtEnd share one journal, so entries from
 * different sources land in a single order that a test can compare. A test adds probes, steps the
 * engine and then takes the entries out.
 */
#pragma once

#include "platform/engine/node.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace varelon {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Journal = std::vector<std::string>;

/// Notes its hooks in a journal as "node hook", and runs what the test has set for them.
class Probe final : public Component {
public:
    explicit Probe(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}

    // Keyed by the bare hook name, such as "early". The callback runs after the hook's entry is
    // written.
    std::map<std::string, std::function<void()>> on;
    bool notesFrames = false;

private:
    void Note(const std::string& hook, bool wanted = true) {
        // The four frame hooks stay out of the journal until notesFrames is set, but their
        // callbacks run either way.
        if (wanted) journal->push_back(GetNode().Name() + " " + hook);
        if (on.contains(hook)) on[hook]();
    }

    void OnCreate() override {
        Note("created");
    }

    void OnEnable() override {
        Note("enabled");
    }

    void Start() override {
        Note("start");
    }

    void EarlyUpdate() override {
        Note("early", notesFrames);
    }

    void Update() override {
        Note("update", notesFrames);
    }

    void Animate() override {
        Note("animate", notesFrames);
    }

    void LateUpdate() override {
        Note("late", notesFrames);
    }

    void OnDisable() override {
        Note("disabled");
    }

    void OnDestroy() override {
        Note("destroyed");
    }

    void OnPause(bool paused) override {
        Note(paused ? "paused" : "resumed");
    }

    void OnQuit() override {
        Note("quit");
    }

    std::shared_ptr<Journal> journal;
};

class ProbeTest : public EngineTest {
public:
    Probe& AddProbe(std::string name) {
        return AddNode(std::move(name)).Add<Probe>(journal);
    }

    void Note(std::string entry) const {
        journal->push_back(std::move(entry));
    }

    /// What was noted since the last call.
    Journal Notes() const {
        return std::exchange(*journal, {});
    }

    /// Notes the entry when it is destroyed, as a sequence's locals are.
    std::shared_ptr<void> NoteAtEnd(std::string entry) const {
        // A shared_ptr calls its deleter even for a null pointer, once the last copy goes. The
        // captured copy of the journal pointer keeps the journal alive until then.
        return {nullptr, [journal = journal, entry](void*) { journal->push_back(entry); }};
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

} // namespace varelon
