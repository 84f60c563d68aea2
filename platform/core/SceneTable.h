#pragma once
// The build's scenes: build index <-> name <-> the builder that lays the scene out.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class SceneTable {
public:
    /// Appends a scene; its build index is its position. Returns that index.
    int Add(std::string name, SceneBuilder builder);

    int size() const { return static_cast<int>(entries_.size()); }
    std::optional<int> IndexOf(std::string_view name) const;
    const std::string& NameOf(int index) const;
    const SceneBuilder& BuilderOf(int index) const;
    /// An index ("3") or a name ("Map3easy"); nullopt when it names no scene.
    std::optional<int> Resolve(std::string_view indexOrName) const;

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> entries_;
};

}  // namespace dw
