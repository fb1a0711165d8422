/*
 * Passes each catch straight to RaceManager and keeps no count here.
 */
#include "race/CoinScript.h"

#include "race/RaceManager.h"

void CoinScript::Collect() {
    RaceManager::CollectCoin();
}
