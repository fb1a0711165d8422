/*
 * Sets the sides marked PreferredSize to the size the layout asks for, leaving the others alone.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

void ContentSizeFitter::Fit() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) return;
    if (horizontal_ == FitMode::PreferredSize)
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                        LayoutUtility::GetPreferredWidth(*rect));
    // Height is measured after the width has been applied, so a preferred height that depends on
    // the width can use the new one.
    if (vertical_ == FitMode::PreferredSize)
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                        LayoutUtility::GetPreferredHeight(*rect));
}
