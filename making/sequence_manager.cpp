/*
 * Moves through a flat list of steps, leaving the decision and the change itself to callbacks.
 * Start enters at the first step, while Next without an argument finds the active step and goes on
 * from the one behind it. No game state is changed here: enterStep has to activate the step, or
 * CurrentStep will not find it.
 */
#include "making/sequence_manager.h"

#include "making/sequence_step.h"

#include <algorithm>

void Sequence_Manager::Start(Sequence_Step_List* theSequence, StepNotification theWillExitStep,
                             CanEnterStep theCanEnterStep, StepNotification theEnterStep) {
    // The callbacks are stored before anything else because the Next call below already uses them.
    willExitStep = std::move(theWillExitStep);
    canEnterStep = std::move(theCanEnterStep);
    enterStep = std::move(theEnterStep);
    sequence = theSequence;
    steps = sequence ? sequence->Steps() : std::vector<Sequence_Step*>{};
    if (!steps.empty())
        Next(steps.front());
}

void Sequence_Manager::Next() {
    if (!sequence || steps.empty())
        return;
    // With no active step, or on the last one, StepAfterStep gives null and nothing happens.
    Next(StepAfterStep(CurrentStep()));
}

Sequence_Step* Sequence_Manager::CurrentStep() const {
    for (Sequence_Step* step : steps)
        if (step->IsActive())
            return step;
    return nullptr;
}

Sequence_Step* Sequence_Manager::StepAfterStep(const Sequence_Step* step) const {
    if (!step)
        return nullptr;
    auto it = std::find(steps.begin(), steps.end(), step);
    if (it == steps.end() || std::next(it) == steps.end())
        return nullptr;
    return *std::next(it);
}

void Sequence_Manager::NotifyWillExitCurrentStep() {
    if (Sequence_Step* current = CurrentStep(); current && willExitStep)
        willExitStep(current);
}

void Sequence_Manager::Next(Sequence_Step* step) {
    while (step) {
        NotifyWillExitCurrentStep();
        // Without canEnterStep no candidate is accepted, so enterStep is not called.
        if (canEnterStep && canEnterStep(step)) {
            if (enterStep)
                enterStep(step);
            return;
        }
        step = StepAfterStep(step);
    }
}
