#pragma once
// Gives a group of sibling labels (the buttons of one row) one font size.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

// Keeps the labels of a row of buttons at one size: each shrinks to fit its own button, and all of them then
// take the smallest of those sizes, so a long translation on one button does not leave its neighbours
// looking larger. Worked out again when a text, the language or the screen's scale changes.
class FontSizeGroup : public Behaviour {
public:
    // Adds a label to the group; its own largest size is the one it has now.
    void Add(Text& label);
    // Sizes the labels before the first frame is drawn.
    void Start() override;
    // Follows changes of the texts and of the screen.
    void LateUpdate() override;
    // The size the labels share now, in interface units (0 before the first fit).
    int sharedSize() const { return shared_; }
    // The largest size a label of the group is made for.
    int designSize() const;

private:
    struct Member {
        Ref<Text> label;
        int largest = 0;
        int smallest = 0;
    };
    void Fit();
    std::vector<Member> members_;
    std::vector<std::string> lastTexts_;
    float lastScale_ = 0;
    int shared_ = 0;
};
