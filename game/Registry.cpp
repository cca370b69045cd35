/*
 * Fills one type registry with the game's components and then with those of the engine's physics,
 * render, interface and audio modules. RegisterAllTypes is the entry that covers everything; it
 * calls RegisterGameTypes for the game's part and one function per engine module for the rest.
 * Both keep no state of their own and only write to the registry they are given. The includes
 * follow folders while the registrations follow themes, so a type's place in one list does not
 * tell its place in the other.
 */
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
#include "game/bosses/Boss1.h"
#include "game/bosses/Boss2.h"
#include "game/bosses/Boss3.h"
#include "game/bosses/Boss3Animation.h"
#include "game/bosses/Boss3Creep.h"
#include "game/bosses/Boss4.h"
#include "game/bosses/Boss4Animation.h"
#include "game/bosses/Boss5.h"
#include "game/bosses/Boss5Bullet.h"
#include "game/bosses/Boss5Stick.h"
#include "game/bosses/BossAnimBase.h"
#include "game/bosses/BossAttack.h"
#include "game/bosses/BossAttack1.h"
#include "game/bosses/BossAttack2.h"
#include "game/bosses/BossAttack3.h"
#include "game/bosses/BossAttack4.h"
#include "game/bosses/BossAttack5.h"
#include "game/bosses/BossBase.h"
#include "game/bosses/BossSound.h"
#include "game/bosses/BossSound3.h"
#include "game/bosses/GateBoss.h"
#include "game/data/CountDownt.h"
#include "game/data/CountHeartTime.h"
#include "game/data/CountSpineTime.h"
#include "game/data/DataManager.h"
#include "game/enemies/BunchRayCast.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBoom.h"
#include "game/enemies/EnemyFinePlayer.h"
#include "game/enemies/EnemyMove.h"
#include "game/enemies/EnemyNormal.h"
#include "game/enemies/Raycaster2D.h"
#include "game/enemies/TrigerMeasureBefor.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/GameDontDestroy.h"
#include "game/frame/MaskPage.h"
#include "game/frame/MaskWindow.h"
#include "game/frame/RootManager.h"
#include "game/frame/SceneGame.h"
#include "game/mechanisms/AddForceAuto.h"
#include "game/mechanisms/AutoMove.h"
#include "game/mechanisms/AutoMovePosition.h"
#include "game/mechanisms/AutoRotation.h"
#include "game/mechanisms/BulletCS.h"
#include "game/mechanisms/CarSwitch.h"
#include "game/mechanisms/ComboSwitch.h"
#include "game/mechanisms/DriverPerent.h"
#include "game/mechanisms/DropItem.h"
#include "game/mechanisms/DropWooden.h"
#include "game/mechanisms/ElevatorCS.h"
#include "game/mechanisms/ElevatorVelocity.h"
#include "game/mechanisms/GroundMoveCS.h"
#include "game/mechanisms/GunCS.h"
#include "game/mechanisms/ItemDropSwitch.h"
#include "game/mechanisms/Laser.h"
#include "game/mechanisms/LaserItem.h"
#include "game/mechanisms/Lever.h"
#include "game/mechanisms/MakeBallParent.h"
#include "game/mechanisms/MoveBackConner.h"
#include "game/mechanisms/MoveBase.h"
#include "game/mechanisms/MoveObject.h"
#include "game/mechanisms/MovePointSwitch.h"
#include "game/mechanisms/MoveVelocity.h"
#include "game/mechanisms/MushRoom.h"
#include "game/mechanisms/MushroomCS.h"
#include "game/mechanisms/SawCS.h"
#include "game/mechanisms/Sawblade.h"
#include "game/mechanisms/Spear.h"
#include "game/mechanisms/SpearCS.h"
#include "game/mechanisms/SwitchBase.h"
#include "game/mechanisms/SwitchCS.h"
#include "game/mechanisms/SwitchDrag.h"
#include "game/mechanisms/stamping.h"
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
#include "game/pages/ControlLayout.h"
#include "game/pages/ControllerAnimWheel.h"
#include "game/pages/DailyRewardPage.h"
#include "game/pages/DailyRewardShow.h"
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
#include "game/pages/PackView.h"
#include "game/pages/PausePage.h"
#include "game/pages/QuitPage.h"
#include "game/pages/RateUsPage.h"
#include "game/pages/RateUsStar.h"
#include "game/pages/RewardBall.h"
#include "game/pages/RewardPage.h"
#include "game/pages/SettingCS.h"
#include "game/pages/ShopCS.h"
#include "game/pages/SkinBallView.h"
#include "game/pages/SkinCell.h"
#include "game/pages/SkinPage.h"
#include "game/pages/SpinPage.h"
#include "game/pages/UIManager.h"
#include "game/pages/WheelController.h"
#include "game/pages/WheelSlot.h"
#include "game/pages/levelReview.h"
#include "game/play/GameManager.h"
#include "game/play/InGameManager.h"
#include "game/play/Map.h"
#include "game/play/ThemeLetterbox.h"
#include "game/props/BoachLevel.h"
#include "game/props/BoatCS.h"
#include "game/props/BoxHelp.h"
#include "game/props/BoxWater.h"
#include "game/props/CageCS.h"
#include "game/props/CarNormal.h"
#include "game/props/CarRope.h"
#include "game/props/ParallaxBackground.h"
#include "game/props/ParallaxManager.h"
#include "game/props/StopCar.h"
#include "game/props/TutorialSp.h"
#include "game/props/WaterEffects.h"
#include "game/props/WaterSplash.h"
#include "game/props/WoodSwivel.h"
#include "game/props/WoolSwivel2.h"
#include "game/rewards/NotifyDailyReward.h"
#include "game/rewards/NotifySpine.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"
#include "game/services/NotificationController.h"
#include "game/ui/AutoScaleTween.h"
#include "game/ui/BossHeartBar.h"
#include "game/ui/BossWarning.h"
#include "game/ui/Btn_Retry.h"
#include "game/ui/ButtonKey.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/ItemEffect.h"
#include "game/ui/ItemListen.h"
#include "game/ui/ItemStackShow.h"
#include "game/ui/NoticeDemo.h"
#include "game/ui/PageAnim.h"
#include "game/ui/PageBanner.h"
#include "game/ui/PageBase.h"
#include "game/ui/PagePopIn.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/ScrollViewSp.h"
#include "game/ui/SliderSetting.h"
#include "game/ui/TextHeartCountDown.h"
#include "game/ui/TextNotify.h"
#include "game/ui/UIHomeBall.h"
#include "game/ui/WinLoseAnimation.h"

namespace game {

// Each line names the type twice: as a template argument, which needs the class's header included
// above, and as a string, which is the name it is known by. A new component therefore needs both
// an include and a line here. The compiler checks the template argument but not the string, so a
// typing slip in the string still builds and shows up only when the name is looked up.
void RegisterGameTypes(engine::TypeRegistry& registry) {
  // Game components join here as they are written.
  registry.add<EventDispatcher>("EventDispatcher");
  registry.add<DataManager>("DataManager");
  // The class, its header and the string all end in "Downt"; a lookup has to use that exact
  // spelling.
  registry.add<CountDownt>("CountDownt");
  registry.add<CountHeartTime>("CountHeartTime");
  registry.add<CountSpineTime>("CountSpineTime");
  // The frame: boot, scenes, mask.
  registry.add<GameDontDestroy>("GameDontDestroy");
  registry.add<RootManager>("RootManager");
  // SceneGame is the registered name, with the words in this order; GameManager and InGameManager
  // further down are separate types with their own lines.
  registry.add<SceneGame>("SceneGame");
  registry.add<MaskPage>("MaskPage");
  registry.add<MaskWindow>("MaskWindow");
  // Declared under game/pages, yet registered with the boot and scene types.
  registry.add<Loading>("Loading");
  // This type and the next two come from game/services, which has no group of its own in this
  // list.
  registry.add<HandleAnalytics>("HandleAnalytics");
  registry.add<AdsManager>("AdsManager");
  registry.add<NotificationController>("NotificationController");
  // Pages and shared widgets.
  registry.add<PageBase>("PageBase");
  // UIManager comes from game/pages, while its neighbours in this group come from game/ui.
  registry.add<UIManager>("UIManager");
  registry.add<TextNotify>("TextNotify");
  registry.add<DisplayObjects>("DisplayObjects");
  registry.add<ButtonKey>("ButtonKey");
  // Widgets are registered once, in the group where they first fit, even if other pages use them
  // as well. When adding a page, search the whole function before adding a widget's line.
  registry.add<AutoScaleTween>("AutoScaleTween");
  registry.add<NoticeDemo>("NoticeDemo");
  registry.add<SaveNotice>("SaveNotice");
  // The home page.
  registry.add<HomeCS>("HomeCS");
  // UIHomeBall and WinLoseAnimation come from game/ui; the other two types of this group come from
  // game/pages.
  registry.add<UIHomeBall>("UIHomeBall");
  registry.add<WinLoseAnimation>("WinLoseAnimation");
  registry.add<QuitPage>("QuitPage");
  // The pages over the home page, and the widgets they share.
  registry.add<PagePopIn>("PagePopIn");
  registry.add<PageBanner>("PageBanner");
  // ScrollViewSp is a game type. The engine's own ScrollRect is registered by the interface module
  // under its own name, so the two can be told apart by name.
  registry.add<ScrollViewSp>("ScrollViewSp");
  registry.add<LevelPage>("LevelPage");
  registry.add<GroupLevel>("GroupLevel");
  registry.add<LevelShow>("LevelShow");
  // The lower-case first letter belongs to the name, in the class, the header and the string
  // alike. LevelReviewShow on the next line is a different type and starts with a capital.
  registry.add<levelReview>("levelReview");
  registry.add<LevelReviewShow>("LevelReviewShow");
  registry.add<SkinPage>("SkinPage");
  registry.add<GroupSkinView>("GroupSkinView");
  // SkinCell and SkinBallView are registered separately from SkinPage and GroupSkinView, since one
  // registration covers exactly the type in its template argument.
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
  // The name differs from the interface module's Button, so both can live in the same registry.
  registry.add<AudioButton>("AudioButton");
  // The ball.
  registry.add<Ball>("Ball");
  registry.add<BallMove>("BallMove");
  registry.add<BallCollider>("BallCollider");
  registry.add<AnimationController>("AnimationController");
  registry.add<BallAnimation>("BallAnimation");
  // AnimationBase gets its own entry beside BallAnimation and AnimationController. Registering one
  // class does not register its bases or the classes derived from it.
  registry.add<AnimationBase>("AnimationBase");
  registry.add<EventAnimation>("EventAnimation");
  registry.add<BallEffect>("BallEffect");
  registry.add<BallSound>("BallSound");
  registry.add<ColliderGetDame>("ColliderGetDame");
  registry.add<BoundCS>("BoundCS");
  registry.add<SupportAngle>("SupportAngle");
  // AutoUpdateCol is the last of the types from game/ball; the header order there is alphabetical,
  // so it appears near the top of that folder's includes.
  registry.add<AutoUpdateCol>("AutoUpdateCol");
  // Effects and the pickup flight.
  registry.add<EffectPool>("EffectPool");
  registry.add<CollectItemController>("CollectItemController");
  registry.add<CollectItemDisplay>("CollectItemDisplay");
  // Spelled "Collec" without a t, unlike the two CollectItem names above it. The string follows
  // the class name.
  registry.add<CollecItemTarget>("CollecItemTarget");
  // Level play, its objects and the HUD.
  registry.add<GameManager>("GameManager");
  registry.add<InGameManager>("InGameManager");
  // Names carry no namespace: this is game::Map, registered as plain "Map". Engine types are named
  // in the same way, so game and engine names share one flat set.
  registry.add<Map>("Map");
  // Comes from game/play like the three types above it; from CoinCS on, the group's types come
  // from game/objects.
  registry.add<ThemeLetterbox>("ThemeLetterbox");
  registry.add<CoinCS>("CoinCS");
  registry.add<HeartCS>("HeartCS");
  registry.add<CheckPoint>("CheckPoint");
  registry.add<GateCS>("GateCS");
  registry.add<SpawnerCoin>("SpawnerCoin");
  registry.add<ListenToReLife>("ListenToReLife");
  // Enemies and their sensors.
  registry.add<EnemyBase>("EnemyBase");
  registry.add<EnemyMove>("EnemyMove");
  registry.add<EnemyNormal>("EnemyNormal");
  registry.add<EnemyBoom>("EnemyBoom");
  registry.add<EnemyFinePlayer>("EnemyFinePlayer");
  registry.add<BunchRayCast>("BunchRayCast");
  // The string repeats the class's spelling letter for letter, "Triger" and "Befor" included.
  registry.add<TrigerMeasureBefor>("TrigerMeasureBefor");
  // From here to Boss5Stick the types come from game/bosses, although they stand under the enemies
  // heading.
  registry.add<BossBase>("BossBase");
  registry.add<BossAttack>("BossAttack");
  registry.add<BossAnimBase>("BossAnimBase");
  registry.add<BossSound>("BossSound");
  // BossSound3 is a type of its own beside BossSound; the digit is part of the name and does not
  // select a variant of the other entry.
  registry.add<BossSound3>("BossSound3");
  registry.add<GateBoss>("GateBoss");
  // Each of the five numbered bosses is registered together with the BossAttack of the same
  // number. The extras are uneven: 3 and 4 have an animation type, 3 has a creep, and 5 has a
  // bullet and a stick. No name is built from a number, so another boss would need a line for
  // every type it brings.
  registry.add<Boss1>("Boss1");
  registry.add<BossAttack1>("BossAttack1");
  registry.add<Boss2>("Boss2");
  registry.add<BossAttack2>("BossAttack2");
  registry.add<Boss3>("Boss3");
  registry.add<BossAttack3>("BossAttack3");
  registry.add<Boss3Animation>("Boss3Animation");
  registry.add<Boss3Creep>("Boss3Creep");
  registry.add<Boss4>("Boss4");
  registry.add<BossAttack4>("BossAttack4");
  registry.add<Boss4Animation>("Boss4Animation");
  registry.add<Boss5>("Boss5");
  registry.add<BossAttack5>("BossAttack5");
  registry.add<Boss5Bullet>("Boss5Bullet");
  registry.add<Boss5Stick>("Boss5Stick");
  // Returns to game/enemies after the bosses; BunchRayCast, from the same folder, is registered
  // further up.
  registry.add<Raycaster2D>("Raycaster2D");
  // Physics props, scenery and water.
  registry.add<BoachLevel>("BoachLevel");
  registry.add<BoatCS>("BoatCS");
  registry.add<BoxWater>("BoxWater");
  registry.add<BoxHelp>("BoxHelp");
  registry.add<CageCS>("CageCS");
  registry.add<CarNormal>("CarNormal");
  registry.add<CarRope>("CarRope");
  registry.add<ParallaxBackground>("ParallaxBackground");
  registry.add<ParallaxManager>("ParallaxManager");
  registry.add<StopCar>("StopCar");
  registry.add<TutorialSp>("TutorialSp");
  registry.add<WaterEffects>("WaterEffects");
  registry.add<WaterSplash>("WaterSplash");
  registry.add<WoodSwivel>("WoodSwivel");
  // Differs from the entry above by "Wool" for "Wood" as well as by the 2, so check both when
  // searching for either.
  registry.add<WoolSwivel2>("WoolSwivel2");
  // Switches and the objects they drive.
  registry.add<SwitchBase>("SwitchBase");
  registry.add<SwitchCS>("SwitchCS");
  registry.add<SwitchDrag>("SwitchDrag");
  registry.add<ComboSwitch>("ComboSwitch");
  registry.add<Lever>("Lever");
  registry.add<ItemDropSwitch>("ItemDropSwitch");
  // CarSwitch is grouped with the switches, while CarNormal and CarRope are with the props.
  registry.add<CarSwitch>("CarSwitch");
  // Movers and carriers.
  registry.add<MovePointSwitch>("MovePointSwitch");
  registry.add<ElevatorCS>("ElevatorCS");
  registry.add<AutoMove>("AutoMove");
  registry.add<MoveObject>("MoveObject");
  registry.add<MoveVelocity>("MoveVelocity");
  // ElevatorVelocity and ElevatorCS are two separate types, as are MoveVelocity and MoveObject;
  // each needs its exact name.
  registry.add<ElevatorVelocity>("ElevatorVelocity");
  registry.add<GroundMoveCS>("GroundMoveCS");
  registry.add<AutoMovePosition>("AutoMovePosition");
  registry.add<MoveBackConner>("MoveBackConner");
  registry.add<MoveBase>("MoveBase");
  registry.add<MakeBallParent>("MakeBallParent");
  registry.add<DriverPerent>("DriverPerent");
  // Declared under game/pages and not to be confused with InGameManager from game/play, which is
  // registered with level play.
  registry.add<InGame>("InGame");
  // Traps and shooters.
  registry.add<Sawblade>("Sawblade");
  registry.add<SawCS>("SawCS");
  registry.add<Spear>("Spear");
  registry.add<SpearCS>("SpearCS");
  // Another name that starts in lower case, again the same in class, header and string.
  registry.add<stamping>("stamping");
  registry.add<DropWooden>("DropWooden");
  registry.add<DropItem>("DropItem");
  registry.add<Laser>("Laser");
  registry.add<LaserItem>("LaserItem");
  // This name has a capital R in the middle, while MushroomCS below has none. They are two types,
  // and C++ strings compare by case, so neither spelling stands in for the other.
  registry.add<MushRoom>("MushRoom");
  registry.add<MushroomCS>("MushroomCS");
  registry.add<AddForceAuto>("AddForceAuto");
  registry.add<AutoRotation>("AutoRotation");
  registry.add<GunCS>("GunCS");
  registry.add<BulletCS>("BulletCS");
  // A type from game/pages among types that otherwise come from game/mechanisms.
  registry.add<ControlLayout>("ControlLayout");
  // Shared widgets of the HUD, the pause page and the home screen; the pause page.
  registry.add<BossHeartBar>("BossHeartBar");
  registry.add<BossWarning>("BossWarning");
  registry.add<SliderSetting>("SliderSetting");
  registry.add<ItemListen>("ItemListen");
  registry.add<TextHeartCountDown>("TextHeartCountDown");
  // The underscore is part of the name.
  registry.add<Btn_Retry>("Btn_Retry");
  registry.add<PausePage>("PausePage");
  // Rewards: the reward page, the lucky spin, the daily reward, the shop.
  registry.add<PageAnim>("PageAnim");
  registry.add<ItemStackShow>("ItemStackShow");
  registry.add<ItemEffect>("ItemEffect");
  registry.add<RewardPage>("RewardPage");
  registry.add<RewardBall>("RewardBall");
  registry.add<SpinPage>("SpinPage");
  registry.add<WheelController>("WheelController");
  registry.add<WheelSlot>("WheelSlot");
  registry.add<ControllerAnimWheel>("ControllerAnimWheel");
  // NotifySpine and NotifyDailyReward come from game/rewards; the pages and wheel types around
  // them come from game/pages.
  registry.add<NotifySpine>("NotifySpine");
  registry.add<DailyRewardPage>("DailyRewardPage");
  registry.add<DailyRewardShow>("DailyRewardShow");
  registry.add<NotifyDailyReward>("NotifyDailyReward");
  registry.add<ShopCS>("ShopCS");
  registry.add<PackView>("PackView");
}

// Calling this once on a registry brings in the game and engine modules together;
// RegisterGameTypes alone would leave out names such as Canvas or Button. All five calls write to
// the same registry, so a new game component should take a name that no engine module already
// uses.
void RegisterAllTypes(engine::TypeRegistry& registry) {
  RegisterGameTypes(registry);
  engine::RegisterPhysicsTypes(registry);
  engine::RegisterRenderTypes(registry);
  // Also brings in WorldText, which draws in the world but is registered with the interface
  // because it shares its fonts.
  engine::RegisterUiTypes(registry);
  engine::RegisterAudioTypes(registry);
}

}  // namespace game
