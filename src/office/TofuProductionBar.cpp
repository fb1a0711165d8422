/*
 * Checks the stock each frame and switches the button only when its visibility has to change.
 */
#include "office/TofuProductionBar.h"

#include "platform/core/GameObject.h"
#include "state/VarKeeper.h"

void TofuProductionBar::Update() {
    if (!speedUpButton) return;
    const bool room = VarKeeper::GetTotalTofu() < VarKeeper::GetStorageCapacity();
    if (speedUpButton->activeSelf() != room) speedUpButton->SetActive(room);
}
