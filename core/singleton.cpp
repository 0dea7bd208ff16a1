/*
 * Log messages for the Singleton template, held in plain functions because nothing in them depends
 * on T. Logging the error does not stop Instance(), which still returns the first component found.
 */
#include "core/singleton.h"

void SingletonLogMultiple() {
    engine::Log::error(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
        "scene might fix it.");
}

void SingletonLogCreated(const std::string& type_name, const std::string& object_name) {
    engine::Log::info("[Singleton] An instance of " + type_name + " is needed in the scene, so '" + object_name +
                      "' was created with DontDestroyOnLoad.");
}
