/*
 * Passes a caught star on to the race's static count.
 */
#include "race/StarScript.h"

#include "race/RaceManager.h"

void StarScript::Collect() {
    RaceManager::CollectStar();
}
