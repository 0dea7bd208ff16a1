/*
 * Keeps the live screens for a set of contents, at most one for each game state. When a content's
 * state is entered, a listener made in on_create tells Navigation. The Enter methods create or
 * reuse a screen and start its entrance, while the Exit methods work on a screen that already
 * exists. A content's Displayed notification is passed on as DidEnter, and Dismissed destroys the
 * screen, so the Exit methods themselves do not remove it from activeScreens.
 */
#include "ui/screen_content_manager.h"

#include "core/game_state_listener.h"
#include "engine/scene/scene_object.h"
#include "ui/gamestate_navigation.h"
#include "ui/gamestate_navigation_screen.h"
#include "ui/modal_event_listener.h"
#include "ui/screen_content.h"

#include <algorithm>

Screen_Content_Manager::Screen_Content_Manager(GameState_Navigation* navigation,
                                               std::vector<Screen_Content*> contents,
                                               engine::SceneObject* theParent)
    : screenContents(std::move(contents)), Navigation(navigation), parent(theParent) {
    // The loops below use the contents without a null check, so null entries are removed once
    // here.
    std::erase(screenContents, nullptr);
}

void Screen_Content_Manager::on_create() {
    activeScreens.clear();
    if (Navigation)
        Navigation->Manager = this;
    for (Screen_Content* content : screenContents) {
        GameState_Listener::Create(scene_object(), content->GameState(),
                                   [this](GameState* s, GameState::EventType t) {
                                       if (t == GameState::EventType::Enter && Navigation)
                                           Navigation->GameStateEntered(s);
                                   });
        ModalEvent_Listener::Create(scene_object(), content, [this](ModalEvent* e, ModalEvent::Type t) {
            // The listener was created for a Screen_Content, which this downcast relies on.
            auto* c = static_cast<Screen_Content*>(e);
            if (t == ModalEvent::Type::Displayed) {
                if (GameState_Navigation_Screen* s = ExistingScreen(c->GameState()))
                    s->DidEnter();
            } else if (t == ModalEvent::Type::Dismissed) {
                DestroyScreen(c->GameState());
            }
        });
    }
}

void Screen_Content_Manager::on_destroy() {
    // Another manager may have registered with the navigation in the meantime, and its pointer
    // must stay.
    if (Navigation && Navigation->Manager == this)
        Navigation->Manager = nullptr;
}

Screen_Content* Screen_Content_Manager::Content(const GameState* gameState) const {
    for (Screen_Content* c : screenContents)
        if (c->GameState() == gameState)
            return c;
    return nullptr;
}

GameState_Navigation_Screen* Screen_Content_Manager::ExistingScreen(const GameState* gameState) const {
    for (GameState_Navigation_Screen* s : activeScreens)
        if (s->Content() && s->Content()->GameState() == gameState)
            return s;
    return nullptr;
}

GameState_Navigation_Screen* Screen_Content_Manager::CreateScreen(GameState* gameState) {
    Screen_Content* content = Content(gameState);
    if (!content)
        return nullptr;
    // Reusing the live screen keeps a second Enter from stacking a duplicate over it.
    if (GameState_Navigation_Screen* s = ExistingScreen(gameState))
        return s;
    GameState_Navigation_Screen* s = content->CreateScreen(parent, this);
    if (s)
        activeScreens.push_back(s);
    return s;
}

void Screen_Content_Manager::DestroyScreen(const GameState* gameState) {
    GameState_Navigation_Screen* s = ExistingScreen(gameState);
    if (!s)
        return;
    // The pointer leaves the list before its object is destroyed, so no later lookup can return a
    // dead screen.
    std::erase(activeScreens, s);
    s->scene_object().destroy();
}

void Screen_Content_Manager::EnterImmediately(GameState* g) {
    if (auto* s = CreateScreen(g))
        s->EnterImmediately();
}
void Screen_Content_Manager::EnterFromLeft(GameState* g) {
    if (auto* s = CreateScreen(g))
        s->EnterFromLeft();
}
void Screen_Content_Manager::EnterFromRight(GameState* g) {
    if (auto* s = CreateScreen(g))
        s->EnterFromRight();
}
// A state without a live screen is ignored; unlike the Enter methods, the exits create nothing.
void Screen_Content_Manager::ExitToLeft(GameState* g) {
    if (auto* s = ExistingScreen(g))
        s->ExitToLeft();
}
void Screen_Content_Manager::ExitToRight(GameState* g) {
    if (auto* s = ExistingScreen(g))
        s->ExitToRight();
}
void Screen_Content_Manager::ExitImmediately(GameState* g) {
    if (auto* s = ExistingScreen(g))
        s->ExitImmediately();
}

// Content returns the first match, so sorting can change which content is found when two share a
// game state.
void Screen_Content_Manager::Alphabetize() {
    std::sort(screenContents.begin(), screenContents.end(),
              [](const Screen_Content* a, const Screen_Content* b) { return a->CompareTo(*b) < 0; });
}
