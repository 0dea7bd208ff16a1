/*
 * Keeps the stack of screen states and tells Manager which screens leave and enter at each change.
 * GameStateEntered follows a state that has been entered, while back and the jumps change the
 * stack themselves and then call Enter on the new top. By then that state is already in the stack,
 * so a GameStateEntered call for it changes nothing. The stack is kept up to date even when
 * Manager is null.
 */
#include "ui/gamestate_navigation.h"

#include "engine/assets/asset_fields.h"

#include "core/game_state.h"
#include "core/scene_object_extension.h"
#include "ui/gamestate_navigation_stack.h"
#include "ui/screen_content_manager.h"

#include <algorithm>

void GameState_Navigation::describe(engine::AssetFields<GameState_Navigation>& f) {
    f.field("debug", &GameState_Navigation::debug);
}

bool GameState_Navigation::Contains(const GameState* gameState) const {
    return std::find(navigationStack.begin(), navigationStack.end(), gameState) != navigationStack.end();
}

void GameState_Navigation::DebugLog(std::string_view message) const {
    if (debug)
        SceneObjectExtension::Log(*this, message);
}

void GameState_Navigation::GameStateEntered(GameState* gameState) {
    if (!gameState)
        return;
    // Read before the stack changes, since after the clear below the outgoing state could no
    // longer be found.
    GameState* current = Current();
    // A Push state already anywhere in the stack is ignored: it is neither moved to the top nor
    // animated.
    if (gameState->Type == GameState::NavigationType::Push) {
        if (navigationStack.empty()) {
            navigationStack.push_back(gameState);
            if (Manager)
                Manager->EnterImmediately(gameState);
        } else if (!Contains(gameState)) {
            if (Manager)
                Manager->ExitToLeft(current);
            navigationStack.push_back(gameState);
            if (Manager)
                Manager->EnterFromRight(gameState);
        }
        return;
    }
    // A state already in the stack keeps it whole, including screens pushed above it.
    if (Contains(gameState))
        return;
    DebugLog("ENTERED " + gameState->name);
    navigationStack.clear();
    if (current && Manager)
        Manager->ExitImmediately(current);
    navigationStack.push_back(gameState);
    if (Manager)
        Manager->EnterImmediately(gameState);
}

void GameState_Navigation::BackButtonPressed() {
    // Also true for an empty stack, where both are null. Past this check there are at least two
    // entries, so the pop leaves one to return to.
    if (Current() == Root())
        return;
    GameState* top = Current();
    if (Manager)
        Manager->ExitToRight(top);
    navigationStack.pop_back();
    GameState* now = Current();
    if (Manager)
        Manager->EnterFromLeft(now);
    if (now->manager)
        now->Enter();
}

void GameState_Navigation::PushTo(const GameState_Navigation_Stack* stack) {
    JumpTo(stack, true);
}
void GameState_Navigation::PopTo(const GameState_Navigation_Stack* stack) {
    JumpTo(stack, false);
}

void GameState_Navigation::JumpTo(const GameState_Navigation_Stack* stack, bool push) {
    // An empty or broken stack, or a jump before any screen exists, would leave a stack that no
    // screen shows: the jump is refused, and a first jump becomes a plain entry.
    if (!stack || stack->GameStates.empty() ||
        std::find(stack->GameStates.begin(), stack->GameStates.end(), nullptr) != stack->GameStates.end())
        return;
    GameState* target = stack->GameStates.back();
    // Only the top is compared: a stack ending in the current state is not applied, even if its
    // lower entries differ.
    if (target == Current())
        return;
    DebugLog((push ? "PUSH TO " : "POP TO ") + target->name);
    GameState* old = Current();
    // The whole stack is replaced, so back follows the authored order: after a jump to A, B, C it
    // returns to B, whatever was shown before.
    navigationStack = stack->GameStates;
    if (!old) {
        if (Manager)
            Manager->EnterImmediately(target);
    } else if (old->Type == GameState::NavigationType::Tab &&
               target->Type == GameState::NavigationType::Tab) {
        // Between two tabs the screens swap without sliding, for a push and a pop alike.
        if (Manager) {
            Manager->ExitImmediately(old);
            Manager->EnterImmediately(target);
        }
    } else if (Manager) {
        if (push) {
            Manager->ExitToLeft(old);
            Manager->EnterFromRight(target);
        } else {
            Manager->ExitToRight(old);
            Manager->EnterFromLeft(target);
        }
    }
    // Enter comes last, when the stack already ends in target.
    if (target->manager)
        target->Enter();
}

PLUMBIX_ASSET_CLASS(GameState_Navigation, engine::Asset)
