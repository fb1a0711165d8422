/*
 * Jumps to the race scene by its name string alone.
 */
#include "race/temp_script.h"

#include "platform/core/SceneManager.h"

void temp_script::LoadRace() {
    SceneManager::LoadScene("TrackScene");
}
