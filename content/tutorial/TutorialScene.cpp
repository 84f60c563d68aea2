/*
 * Builds the tutorial level in order: the ground is laid piece by piece into a plan, then terrain,
 * objects, car, camera and HUD are made from it, and last come the tutorial's own controllers and
 * licence form. Several later steps find objects by name with Named, so they have to follow the
 * step that creates them. The hint boards are tied to TutorialController through their pictures
 * and to BoardCaption through their key plates.
 */
#include "content/tutorial/TutorialScene.h"

#include <string>

#include "content/GameAssets.h"
#include "content/art/ArtSprites.h"
#include "content/cars/CarTemplates.h"
#include "content/daily/ChallengeGround.h"
#include "content/levels/LevelKit.h"
#include "content/levels/MapScene.h"
#include "content/levels/TrackScenery.h"
#include "content/menu/MenuKit.h"
#include "content/tutorial/LicenceForm.h"
#include "level/BoardCaption.h"
#include "level/LevelController.h"
#include "level/LevelTags.h"
#include "level/TutorialController.h"
#include "level/TutorialFinishController.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace dw {
namespace {

// Used for both the theme and the camera, so the two agree on the world.
constexpr int kWorld = 0;
// The forgiving starter car.
constexpr int kCar = 0;
// The boards are this wide in the world at the scale the tutorial controller gives them
// (0.1 for the button pictures, 0.2 for the joystick's).
constexpr float kBoardWidth = 2.6f;
constexpr int kBoardOrder = 5;

// Scales 0 to 255 channels to 0 to 1; 255 becomes 1.
Color ToColor(Rgba c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

// Returns the first object with the name, or null when there is none, which callers have to test.
SceneObject* Named(Scene& scene, const char* name) {
    for (const auto& o : scene.objects())
        if (o->name == name) return o.get();
    return nullptr;
}

// Sets the pixel density so that the picture is kBoardWidth wide after scaling. A 520 pixel
// picture at scale 0.1 gets 520 * 0.1 / 2.6 = 20 pixels per unit: 26 units wide, or 2.6 once
// scaled. An invalid sprite is returned unchanged.
Sprite Board(const ArtLibrary& art, const char* name, float scale) {
    Sprite s = ArtSprite(art, name);
    if (s.valid()) s.pixelsPerUnit = s.rect.w * scale / kBoardWidth;
    return s;
}

// A hint board standing on the ground at x; the tutorial controller picks its picture.
void HintBoard(Scene& scene, const ChallengeGround& g, const std::string& name, float x) {
    SceneObject& board = scene.CreateObject(name);
    board.tag = "JoyDraw";
    // Sunk 0.05 below the surface, so the foot of the board does not hover.
    board.SetPosition({x, g.SurfaceY(x) - 0.05f, 0.f});
    // Starts with an empty sprite, as the picture depends on the chosen controls.
    board.AddComponent<SpriteRenderer>(Sprite{}, kBoardOrder);
}

// The plate over a board that names its keys or pad buttons when those drive.
void KeyPlate(Scene& scene, SceneObject& hud, const char* boardName, Action first, Action second) {
    SceneObject* board = Named(scene, boardName);
    if (!board) return;
    ui::Image& plate = ui::MakeImage(hud, std::string(boardName) + "Keys",
                                     menu::At(0.f, 0.f, 420.f, 110.f), {"ui/panel_dark"});
    plate.raycastTarget = false;
    ui::Text& text = ui::MakeText(plate.gameObject(), "Text", "", 24.f,
                                  {{0.5f, 0.5f}, {0.f, 0.f}, {396.f, 96.f}},
                                  ui::TextAnchor::MiddleCenter, Color::White());
    text.SetBold(true);
    // Hidden from the start; BoardCaption sits on the board, not on the plate, so it stays active
    // while the plate is off.
    plate.gameObject().SetActive(false);
    auto& caption = board->AddComponent<BoardCaption>();
    caption.board = *board;
    caption.plate = plate.gameObject();
    caption.text = text;
    caption.first = first;
    caption.second = second;
    caption.lift = 1.3f;
}

}  // namespace

void BuildTutorialScene(Scene& scene, const GameAssets& assets) {
    const ArtLibrary& art = assets.art;
    // The ground grows from left to right, and g.x() is the end of what has been laid so far.
    // Positions written as g.x() minus a distance therefore reach back onto the piece just added.
    ChallengeGround g;
    HintBoard(scene, g, "DriveHint", 2.f);
    g.Flat(6.f);
    g.Hump(10.f, 0.6f);
    g.CoinRow(g.x() - 8.5f, 6, 1.1f);
    g.Flat(6.f);
    HintBoard(scene, g, "TiltHint", g.x() - 3.f);
    g.Flat(3.f);
    g.Kicker(6.f, 0.6f);
    // Read before the next flat is added, so it marks where the kicker ends; the coins and the
    // checkpoint are measured from here.
    const float landing = g.x();
    g.Flat(10.f);
    g.CoinArc({landing + 0.5f, g.y() + 1.f}, {landing + 5.f, g.y() + 0.6f}, 4, 0.5f);
    g.Checkpoint(landing + 8.f);
    g.Hump(8.f, 0.5f);
    g.Hump(8.f, 0.7f);
    g.CoinRow(g.x() - 14.f, 8, 1.2f);
    g.Flat(5.f);
    g.Boost(g.x() - 3.f);
    // The climb of 1.2 is undone by the equal slope down after the flat.
    g.Slope(10.f, 1.2f);
    g.Flat(6.f);
    g.Slope(10.f, -1.2f);
    g.Flat(4.f);
    const TrackPlan plan = g.Finish();

    const ThemeInfo& theme = art.Theme(kWorld);
    LevelBuild b = MakeLevelBuild(scene, assets);
    b.level.isTutorial = true;
    // The tutorial hands out a licence, not a toolbox.
    b.level.isEasy = true;
    BuildTerrain(b, plan, theme, 0.9f);
    BuildTrackObjects(b, plan);
    const float startY = plan.SurfaceY(plan.startX);
    SceneObject& car = BuildCar(scene, art, kCar);
    // The car stands kStandHeight above the surface at the start, and the camera below begins at
    // this same point plus its lead, so it is in place from the first frame.
    car.SetPosition({plan.startX, startY + TrackPlan::kStandHeight, 0.f});
    BuildStartLights(b, {plan.startX + 2.6f, startY});
    BuildCamera(b, kWorld,
                {plan.startX + kCameraLeadX, startY + TrackPlan::kStandHeight + kCameraLeadY},
                {kCameraLeadX, kCameraLeadY});
    BuildHud(b, ToColor(theme.progressBar));
    BuildPanels(b);
    // Has to follow BuildHud, as the plates are children of the HUD canvas, and the HintBoard
    // calls, as KeyPlate returns early when a board is not found.
    if (SceneObject* hud = Named(scene, "Canvas HUD")) {
        KeyPlate(scene, *hud, "DriveHint", Action::Gas, Action::Reverse);
        KeyPlate(scene, *hud, "TiltHint", Action::TiltBack, Action::TiltForward);
    }

    auto& tutorial = b.gameController.AddComponent<TutorialController>();
    // Drive comes before tilt, the order in which the boards stand on the track. The scales passed
    // here match those noted at kBoardWidth.
    tutorial.btnS = {Board(art, "tutorial/buttons_drive", 0.1f),
                     Board(art, "tutorial/buttons_tilt", 0.1f)};
    tutorial.joyS = {Board(art, "tutorial/joysticks", 0.2f)};
    // The pause panel also offers to start the whole tutorial over.
    SceneObject* pause = Named(scene, "PausePanel");
    // The panel's first child is its window; without a pause panel the extra button is left out.
    if (SceneObject* window = pause ? pause->GetChild(0) : nullptr) {
        ui::Button& over =
            menu::IconButton(*window, "RetryTutorial", "retry", menu::At(540.f, 334.f, 88.f, 88.f));
        const Ref<TutorialController> target(tutorial);
        over.onClick.AddListener([target] {
            if (target) target->RetryTutorial();
        });
    }

    // The flag opens the licence form, which is also the level's finish panel: reaching
    // the flag freezes the run behind it.
    SceneObject& front = ui::MakeCanvas(scene, "Canvas Licence", 30, true).gameObject();
    // The finish controller sits on the flag itself, so without a flag there is no form and
    // mapFinishPanel is not changed here.
    if (SceneObject* flag = Named(scene, tags::kEndFlag)) {
        auto& finish = flag->AddComponent<TutorialFinishController>();
        b.level.mapFinishPanel = BuildLicenceForm(front, finish);
    }
}

}  // namespace dw
