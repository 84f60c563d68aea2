#pragma once
// The track editor's model: a design, the section being edited, and the edits made to
// them, each one undoable. Values stay inside the ranges a track file allows; whether
// the whole design would load (its total length, its number of sections) is checked
// when it is saved.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/MapDesign.h"

namespace dw {

class TrackEditor {
  public:
    /// Starts on `design`, kept under `file` (empty: not saved yet).
    explicit TrackEditor(MapDesign design = {}, std::filesystem::path file = {});

    const MapDesign& design() const { return design_; }
    const std::filesystem::path& file() const { return file_; }
    /// The section being edited; -1 when there is none.
    int selected() const { return selected_; }
    const Section* Selected() const;
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    /// Edits since the design was opened or last saved.
    bool dirty() const { return dirty_; }

    void Select(int index);
    /// The section under `x` metres along the easy track (sections of hard only count in
    /// hard: `difficulty`); -1 before the first.
    int SectionAt(float x, Difficulty difficulty) const;
    /// Where each section laid in `difficulty` starts, metres along the track (checkpoint
    /// pads between them included), and its index; the same measure as SectionAt.
    std::vector<std::pair<float, int>> SectionStarts(Difficulty difficulty) const;

    // Edits. Each is one step of undo; one that changes nothing leaves no step.
    void Add();     ///< a new section after the selected one (or at the end)
    void Insert();  ///< a new section before the selected one
    void Delete();
    void MoveBy(int steps);  ///< moves the selected section back or on
    void ShapeBy(int steps);
    void LengthBy(float metres);
    void HeightBy(float metres);
    void ParamBy(float amount);
    void ToggleExtra(unsigned bit);
    void VariantBy(int steps);
    void WorldBy(int steps);
    void GravityBy(float amount);
    void FrictionBy(float amount);
    void SetTitle(std::string title);

    void Undo();
    void Redo();

    /// Saves to `file` (and keeps it as the design's file); the reason when the design
    /// would not load, or the file cannot be written.
    std::optional<std::string> Save(const std::filesystem::path& file);

    static constexpr std::size_t kUndoDepth = 200;

  private:
    template <class F>
    void Edit(F change);
    Section* SelectedMutable();

    MapDesign design_;
    std::filesystem::path file_;
    int selected_ = -1;
    bool dirty_ = false;
    struct Step {
        MapDesign design;
        int selected;
    };
    std::vector<Step> undo_, redo_;
};

}  // namespace dw
