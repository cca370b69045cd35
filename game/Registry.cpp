#include "game/Registry.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/audio/AudioButton.h"
#include "game/audio/AudioRecycle.h"
#include "game/audio/ListenSound.h"
#include "game/audio/SoundDetect.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundMove.h"
#include "game/audio/SupportSoundInGame.h"
#include "game/ball/AnimationBase.h"
#include "game/ball/AnimationController.h"
#include "game/ball/AutoUpdateCol.h"
#include "game/ball/Ball.h"
#include "game/ball/BallAnimation.h"
#include "game/ball/BallCollider.h"
#include "game/ball/BallEffect.h"
#include "game/ball/BallMove.h"
#include "game/ball/BallSound.h"
#include "game/ball/BoundCS.h"
#include "game/ball/ColliderGetDame.h"
#include "game/ball/EventAnimation.h"
#include "game/ball/SupportAngle.h"
#include "game/data/CountDownt.h"
#include "game/data/CountHeartTime.h"
#include "game/data/CountSpineTime.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/GameDontDestroy.h"
#include "game/frame/MaskPage.h"
#include "game/frame/MaskWindow.h"
#include "game/frame/RootManager.h"
#include "game/frame/SceneGame.h"
#include "game/objects/CheckPoint.h"
#include "game/objects/CoinCS.h"
#include "game/objects/CollecItemTarget.h"
#include "game/objects/CollectItemController.h"
#include "game/objects/CollectItemDisplay.h"
#include "game/objects/EffectPool.h"
#include "game/objects/GateCS.h"
#include "game/objects/HeartCS.h"
#include "game/objects/ListenToReLife.h"
#include "game/objects/SpawnerCoin.h"
#include "game/pages/BallHelpPage.h"
#include "game/pages/BallSuggest.h"
#include "game/pages/GroupLevel.h"
#include "game/pages/GroupSkinView.h"
#include "game/pages/HomeCS.h"
#include "game/pages/InGame.h"
#include "game/pages/LanguagePage.h"
#include "game/pages/LanguageView.h"
#include "game/pages/LevelPage.h"
#include "game/pages/LevelReviewShow.h"
#include "game/pages/LevelShow.h"
#include "game/pages/Loading.h"
#include "game/pages/PausePage.h"
#include "game/pages/RateUsPage.h"
#include "game/pages/RateUsStar.h"
#include "game/pages/SettingCS.h"
#include "game/pages/SkinBallView.h"
#include "game/pages/SkinCell.h"
#include "game/pages/SkinPage.h"
#include "game/pages/levelReview.h"
#include "game/play/GameManager.h"
#include "game/play/InGameManager.h"
#include "game/play/Map.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"
#include "game/services/NotificationController.h"
#include "game/ui/AutoScaleTween.h"
#include "game/ui/Btn_Retry.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/ItemListen.h"
#include "game/ui/NoticeDemo.h"
#include "game/ui/PageBanner.h"
#include "game/ui/PageBase.h"
#include "game/ui/PagePopIn.h"
#include "game/ui/ScrollViewSp.h"
#include "game/ui/SliderSetting.h"
#include "game/ui/TextHeartCountDown.h"
#include "game/ui/TextNotify.h"
#include "game/ui/UIHomeBall.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinLoseAnimation.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
  // Game components join here as they are written.
  registry.add<EventDispatcher>("EventDispatcher");
  registry.add<DataManager>("DataManager");
  registry.add<CountDownt>("CountDownt");
  registry.add<CountHeartTime>("CountHeartTime");
  registry.add<CountSpineTime>("CountSpineTime");
  // The frame: boot, scenes, mask.
  registry.add<GameDontDestroy>("GameDontDestroy");
  registry.add<RootManager>("RootManager");
  registry.add<SceneGame>("SceneGame");
  registry.add<MaskPage>("MaskPage");
  registry.add<MaskWindow>("MaskWindow");
  registry.add<Loading>("Loading");
  registry.add<HandleAnalytics>("HandleAnalytics");
  registry.add<AdsManager>("AdsManager");
  registry.add<NotificationController>("NotificationController");
  // Pages and shared widgets.
  registry.add<PageBase>("PageBase");
  registry.add<UIManager>("UIManager");
  registry.add<TextNotify>("TextNotify");
  registry.add<DisplayObjects>("DisplayObjects");
  registry.add<ButtonKey>("ButtonKey");
  registry.add<AutoScaleTween>("AutoScaleTween");
  registry.add<NoticeDemo>("NoticeDemo");
  // The home page.
  registry.add<HomeCS>("HomeCS");
  registry.add<UIHomeBall>("UIHomeBall");
  registry.add<WinLoseAnimation>("WinLoseAnimation");
  // The pages over the home page, and the widgets they share.
  registry.add<PagePopIn>("PagePopIn");
  registry.add<PageBanner>("PageBanner");
  registry.add<ScrollViewSp>("ScrollViewSp");
  registry.add<LevelPage>("LevelPage");
  registry.add<GroupLevel>("GroupLevel");
  registry.add<LevelShow>("LevelShow");
  registry.add<levelReview>("levelReview");
  registry.add<LevelReviewShow>("LevelReviewShow");
  registry.add<SkinPage>("SkinPage");
  registry.add<GroupSkinView>("GroupSkinView");
  registry.add<SkinCell>("SkinCell");
  registry.add<SkinBallView>("SkinBallView");
  registry.add<SettingCS>("SettingCS");
  registry.add<LanguagePage>("LanguagePage");
  registry.add<LanguageView>("LanguageView");
  registry.add<RateUsPage>("RateUsPage");
  registry.add<RateUsStar>("RateUsStar");
  registry.add<BallHelpPage>("BallHelpPage");
  registry.add<BallSuggest>("BallSuggest");
  // Sound.
  registry.add<SoundManager>("SoundManager");
  registry.add<AudioRecycle>("AudioRecycle");
  registry.add<SupportSoundInGame>("SupportSoundInGame");
  registry.add<ListenSound>("ListenSound");
  registry.add<SoundDetect>("SoundDetect");
  registry.add<SoundMove>("SoundMove");
  registry.add<AudioButton>("AudioButton");
  // The ball.
  registry.add<Ball>("Ball");
  registry.add<BallMove>("BallMove");
  registry.add<BallCollider>("BallCollider");
  registry.add<AnimationController>("AnimationController");
  registry.add<BallAnimation>("BallAnimation");
  registry.add<AnimationBase>("AnimationBase");
  registry.add<EventAnimation>("EventAnimation");
  registry.add<BallEffect>("BallEffect");
  registry.add<BallSound>("BallSound");
  registry.add<ColliderGetDame>("ColliderGetDame");
  registry.add<BoundCS>("BoundCS");
  registry.add<SupportAngle>("SupportAngle");
  registry.add<AutoUpdateCol>("AutoUpdateCol");
  // Effects and the pickup flight.
  registry.add<EffectPool>("EffectPool");
  registry.add<CollectItemController>("CollectItemController");
  registry.add<CollectItemDisplay>("CollectItemDisplay");
  registry.add<CollecItemTarget>("CollecItemTarget");
  // Level play, its objects and the HUD.
  registry.add<GameManager>("GameManager");
  registry.add<InGameManager>("InGameManager");
  registry.add<Map>("Map");
  registry.add<CoinCS>("CoinCS");
  registry.add<HeartCS>("HeartCS");
  registry.add<CheckPoint>("CheckPoint");
  registry.add<GateCS>("GateCS");
  registry.add<SpawnerCoin>("SpawnerCoin");
  registry.add<ListenToReLife>("ListenToReLife");
  registry.add<InGame>("InGame");
  // Shared widgets of the HUD, the pause page and the home screen; the pause page.
  registry.add<SliderSetting>("SliderSetting");
  registry.add<ItemListen>("ItemListen");
  registry.add<TextHeartCountDown>("TextHeartCountDown");
  registry.add<Btn_Retry>("Btn_Retry");
  registry.add<PausePage>("PausePage");
}

void RegisterAllTypes(engine::TypeRegistry& registry) {
  RegisterGameTypes(registry);
  engine::RegisterPhysicsTypes(registry);
  engine::RegisterRenderTypes(registry);
  engine::RegisterUiTypes(registry);
  engine::RegisterAudioTypes(registry);
}

}  // namespace game
