/*
 * Holds a design and a selection, and changes the design through small operations that clamp their
 * results. The operations go through Edit, which keeps a copy of the whole design and selection
 * from before the change; Undo and Redo swap such copies with the current state. The selection is
 * -1 exactly when there are no sections, otherwise a valid index, and every operation has to leave
 * it so. Selecting alone is not an edit and makes no undo step.
 */
#include "content/tracks/TrackEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "content/levels/TrackFile.h"
#include "content/levels/TrackPlan.h"

namespace dw {
namespace {

// ShapeBy and VariantBy wrap at these counts and cast the result back to the enum, so a new
// enumerator has to be counted here too.
constexpr int kShapes = 7;
constexpr int kVariants = 3;

// Edits land on round values, so a nudged length reads 45, not 44.999.
float Round(float v, float step) {
    // Divides by whole steps per unit, since 0.1f and 0.01f are not exact in binary: 2.6 becomes
    // 26 / 10, the float nearest 2.6. This needs a step whose inverse is whole, such as 1, 0.1 or
    // 0.01.
    const float per = std::round(1.f / step);
    return std::round(v * per) / per;
}

bool Same(const MapDesign& a, const MapDesign& b) {
    return trackfile::Write(a) == trackfile::Write(b);
}

}  // namespace

TrackEditor::TrackEditor(MapDesign design, std::filesystem::path file)
    : design_(std::move(design)), file_(std::move(file)) {
    selected_ = design_.sections.empty() ? -1 : 0;
}

const Section* TrackEditor::Selected() const {
    return selected_ >= 0 && selected_ < static_cast<int>(design_.sections.size())
               ? &design_.sections[selected_]
               : nullptr;
}

Section* TrackEditor::SelectedMutable() {
    // Dropping const is allowed because this method is itself non-const, and so is design_ within
    // it.
    return const_cast<Section*>(Selected());
}

void TrackEditor::Select(int index) {
    if (design_.sections.empty()) return;
    selected_ = std::clamp(index, 0, static_cast<int>(design_.sections.size()) - 1);
}

std::vector<std::pair<float, int>> TrackEditor::SectionStarts(Difficulty d) const {
    std::vector<std::pair<float, int>> out;
    for (const TrackPlan::Laid& l : PlanTrack(design_, d).sections) out.push_back({l.x0, l.index});
    return out;
}

// The last start not past x wins, so a checkpoint pad, or anywhere beyond the final section,
// counts as the section before it. The result indexes the design's sections, not the laid ones,
// which differ when a section is left out of this difficulty.
int TrackEditor::SectionAt(float x, Difficulty d) const {
    int found = -1;
    for (const auto& [start, index] : SectionStarts(d))
        if (x >= start) found = index;
    return found;
}

template <class F>
void TrackEditor::Edit(F change) {
    // Copied before the change runs, so undoing a Delete also brings back the selection it had.
    // The designs are compared as written text, so a value already at its limit leaves no step and
    // keeps the redo steps.
    Step before{design_, selected_};
    change();
    if (Same(before.design, design_)) return;
    undo_.push_back(std::move(before));
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
    redo_.clear();
    dirty_ = true;
}

void TrackEditor::Add() {
    Edit([&] {
        const int at = selected_ < 0 ? static_cast<int>(design_.sections.size()) : selected_ + 1;
        design_.sections.insert(design_.sections.begin() + at, Section{Shape::Flat, 20.f});
        selected_ = at;
    });
}

void TrackEditor::Insert() {
    Edit([&] {
        const int at = std::max(0, selected_);
        design_.sections.insert(design_.sections.begin() + at, Section{Shape::Flat, 20.f});
        selected_ = at;
    });
}

void TrackEditor::Delete() {
    if (!Selected()) return;
    Edit([&] {
        design_.sections.erase(design_.sections.begin() + selected_);
        // Keeps the same index, which now holds the following section. Deleting the last of three
        // moves the selection from 2 to 1; deleting the only one gives -1.
        selected_ = std::min(selected_, static_cast<int>(design_.sections.size()) - 1);
    });
}

void TrackEditor::MoveBy(int steps) {
    if (!Selected()) return;
    // The target is the index after the move: with A, B, C and A selected, two steps give 2, the
    // erase leaves B, C, and inserting at 2 gives B, C, A.
    const int to = std::clamp(selected_ + steps, 0, static_cast<int>(design_.sections.size()) - 1);
    if (to == selected_) return;
    Edit([&] {
        const Section moved = design_.sections[selected_];
        design_.sections.erase(design_.sections.begin() + selected_);
        design_.sections.insert(design_.sections.begin() + to, moved);
        selected_ = to;
    });
}

void TrackEditor::ShapeBy(int steps) {
    if (!Selected()) return;
    Edit([&] {
        Section& s = *SelectedMutable();
        // In C++ the remainder of a negative number is negative, hence the added count: one step
        // back from 0 gives -1, then 6, the last shape.
        s.shape = static_cast<Shape>(((static_cast<int>(s.shape) + steps) % kShapes + kShapes) % kShapes);
        // Shapes that count humps or ledges start with some.
        if ((s.shape == Shape::Rolling || s.shape == Shape::Steps) && s.param < 1.f) s.param = 3.f;
        if (s.shape != Shape::Flat && s.height == 0.f) s.height = 2.f;
    });
}

void TrackEditor::LengthBy(float metres) {
    if (!Selected()) return;
    Edit([&] {
        Section& s = *SelectedMutable();
        s.length = std::clamp(Round(s.length + metres, 1.f), 2.f, 500.f);
    });
}

void TrackEditor::HeightBy(float metres) {
    if (!Selected()) return;
    Edit([&] {
        Section& s = *SelectedMutable();
        s.height = std::clamp(Round(s.height + metres, 0.1f), -30.f, 30.f);
    });
}

void TrackEditor::ParamBy(float amount) {
    if (!Selected()) return;
    Edit([&] {
        Section& s = *SelectedMutable();
        s.param = std::clamp(Round(s.param + amount, 0.1f), 0.f, 20.f);
    });
}

void TrackEditor::ToggleExtra(unsigned bit) {
    if (!Selected()) return;
    Edit([&] { SelectedMutable()->extras ^= bit; });
}

void TrackEditor::VariantBy(int steps) {
    if (!Selected()) return;
    Edit([&] {
        Section& s = *SelectedMutable();
        s.only = static_cast<Variant>(((static_cast<int>(s.only) + steps) % kVariants + kVariants) %
                                      kVariants);
    });
}

void TrackEditor::WorldBy(int steps) {
    Edit([&] {
        design_.world = ((design_.world + steps) % trackfile::kWorldCount + trackfile::kWorldCount) %
                        trackfile::kWorldCount;
    });
}

void TrackEditor::GravityBy(float amount) {
    Edit([&] { design_.gravity = std::clamp(Round(design_.gravity + amount, 0.01f), 1.f, 30.f); });
}

void TrackEditor::FrictionBy(float amount) {
    Edit([&] {
        design_.groundFriction = std::clamp(Round(design_.groundFriction + amount, 0.01f), 0.05f, 2.f);
    });
}

void TrackEditor::SetTitle(std::string title) {
    Edit([&] { design_.title = std::move(title); });
}

void TrackEditor::Undo() {
    if (undo_.empty()) return;
    redo_.push_back({design_, selected_});
    design_ = std::move(undo_.back().design);
    selected_ = undo_.back().selected;
    undo_.pop_back();
    dirty_ = true;
}

// Needs no depth limit: a redo step exists only because Undo took one off undo_, and Edit clears
// them, so both lists together stay within kUndoDepth.
void TrackEditor::Redo() {
    if (redo_.empty()) return;
    undo_.push_back({design_, selected_});
    design_ = std::move(redo_.back().design);
    selected_ = redo_.back().selected;
    redo_.pop_back();
    dirty_ = true;
}

std::optional<std::string> TrackEditor::Save(const std::filesystem::path& file) {
    if (auto error = trackfile::Check(design_, file.filename().string())) {
        // The written text's lines mean nothing to the player: the field and the fault do.
        return error->field.empty() ? error->what : error->field + ": " + error->what;
    }
    // Written beside the file and renamed over it, so a failed write never leaves half a
    // track behind.
    std::filesystem::path temp = file;
    temp += ".saving";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << trackfile::Write(design_);
        // Flushed before the test, as a full disk may only show once buffered text is written. The
        // block then closes the stream before the rename.
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return "cannot write " + file.string();
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return "cannot write " + file.string();
    }
    file_ = file;
    dirty_ = false;
    return std::nullopt;
}

}  // namespace dw
