#pragma once
#include "platform/core/Component.h"

// Overrides the sizes a layout group reads from an object; a negative value leaves that size to the object's
// graphics. An element that ignores layout is left where it is.
class LayoutElement : public Component {
public:
    // Width a layout group gives the object when it has room (negative: not set).
    float preferredWidth() const { return preferredWidth_; }
    // Sets the preferred width.
    void SetPreferredWidth(float width) { preferredWidth_ = width; }
    // Height a layout group gives the object (negative: not set).
    float preferredHeight() const { return preferredHeight_; }
    // Sets the preferred height.
    void SetPreferredHeight(float height) { preferredHeight_ = height; }
    // Share of the spare height the object takes (0: none).
    float flexibleHeight() const { return flexibleHeight_; }
    // Sets the share of the spare height.
    void SetFlexibleHeight(float share) { flexibleHeight_ = share; }
    // Whether layout groups leave this object alone.
    bool ignoreLayout() const { return ignoreLayout_; }
    // Takes the object out of (or back into) its parent's layout.
    void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }

private:
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleHeight_ = 0;
    bool ignoreLayout_ = false;
};
