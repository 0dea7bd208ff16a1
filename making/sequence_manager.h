#pragma once
// Walks a step sequence: asks for every candidate whether it may be entered, skipping those that
// may not. The current step is not stored: it is the first step whose game state is active.
#include <functional>
#include <vector>

class Sequence_Step;
class Sequence_Step_List;

class Sequence_Manager {
public:
    using CanEnterStep = std::function<bool(Sequence_Step*)>;
    using StepNotification = std::function<void(Sequence_Step*)>;

    CanEnterStep canEnterStep;
    StepNotification willExitStep;
    StepNotification enterStep;
    Sequence_Step_List* sequence = nullptr;
    std::vector<Sequence_Step*> steps; // the sequence flattened at Start

    // Stores the callbacks, flattens the sequence and moves to its first acceptable step.
    void Start(Sequence_Step_List* theSequence, StepNotification theWillExitStep,
               CanEnterStep theCanEnterStep, StepNotification theEnterStep);
    // The first acceptable step after the current one; nothing without a current step.
    void Next();
    Sequence_Step_List* Sequence() const { return sequence; }
    const std::vector<Sequence_Step*>& Steps() const { return steps; }

    Sequence_Step* CurrentStep() const;
    // The step after the first occurrence of step; none when it is last or not in the sequence.
    Sequence_Step* StepAfterStep(const Sequence_Step* step) const;
    // From step on, the first acceptable one is entered; the current step hears it will be left
    // once per candidate examined.
    void Next(Sequence_Step* step);
    void NotifyWillExitCurrentStep();
};
