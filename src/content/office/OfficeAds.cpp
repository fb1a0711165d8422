/*
 * Creates the ads component and hands it the office manager, the waiting layer, the mission board
 * and the production timer, then adds a separate object with a bloom volume. The last two are
 * looked up among objects the scene already has, so AddTo runs after they are built.
 */
#include "content/office/OfficeAds.h"

#include <memory>

#include "content/office/OfficeSceneContext.h"
#include "content/ui/UiKit.h"
#include "office/CanvasMissions.h"
#include "office/ProdTimer.h"
#include "office/UIOfficeManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/AdManager.h"
#include "state/PPV.h"

namespace OfficeAds {
using namespace UiKit;

void AddTo(OfficeSceneContext& office) {
    GameObject& wait = WaitLayer(office.canvas, "AdWait", "AD_LOADING", "refresh");
    GameObject& adsObject = GameObject::Create("AdManager");
    auto& ads = adsObject.AddComponent<AdManager>();
    ads.uiOfficeManager = &office.manager;
    ads.canvas = &wait;
    // The board's canvas can be unset, so it is tested before use; without it canvasMission keeps
    // its default.
    if (office.manager.canvasMissions.canvas)
        ads.canvasMission = office.manager.canvasMissions.canvas->GetComponent<CanvasMissions>();
    if (GameObject* timer = GameObject::Find("ProdTimer")) ads.prodTimer = timer->GetComponent<ProdTimer>();

    // The bloom of the office's picture, on or off with its switch (threshold 1 here).
    GameObject& post = GameObject::Create("PostProcessVolume");
    // The volume and PPV share one object.
    auto profile = std::make_shared<PostProcessProfile>();
    profile->AddBloom();
    post.AddComponent<PostProcessVolume>().SetProfile(profile);
    post.AddComponent<PPV>();
}

} // namespace OfficeAds
