/*
 * Drives a real audio manager through the fixture and checks mute switches, silencing by
 * advertisements and the pause screen, volume rules, one-shots, explosion channels and the choice
 * of battle music. A test first sets what the manager reads when it wakes, then calls StartAudio,
 * which builds it and steps one frame, and only then uses audio_ or the helpers. Music has three
 * volumes that can differ: the one set on its source, the output that muting turns to zero, and
 * the remembered one it returns to after a silence. After start-up, engine time moves only when a
 * test calls Frames.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Automation.h"
#include "engine/Random.h"
#include "tests/audio/support/AudioFixture.h"

namespace {

using audiotest::AudioTest;
using SOUND = TheAudioManager::SoundManager::SOUND;
using SOUND_BG = TheAudioManager::SoundManager::SOUND_BG;
using POP_UP = TheUIManager::POP_UP;

constexpr float kStep = 1.f / 128;  // the mixer's volume resolution

class AudioManager : public AudioTest {
 protected:
  // Valid only after StartAudio, since audio_ is null until then. The loop is looked up again on
  // each call, so no test holds a reference from an earlier manager.
  TheAudioManager::SoundManager::SoundBG& Tank() {
    return *audio_->SOUND.GetSoundBG(SOUND_BG::tank_energy_bg);
  }
  // Sound, loops and music as a player hears them.
  void ExpectHeard(float sound, float loop, float music) {
    EXPECT_NEAR(audio_->SOUND._audioSource.volume(), sound, kStep);
    EXPECT_NEAR(Tank()._auSource->outputVolume(), loop, kStep);
    EXPECT_NEAR(audio_->MUSIC._audioSource.outputVolume(), music, kStep);
  }
};

TEST_F(AudioManager, MutingSoundSilencesAPlayingLoopAtOnceAndUnmutingResumesIt) {
  StartAudio();
  Tank().Play();
  ASSERT_TRUE(Tank().isPlaying());
  const float authored = Tank().fVolume;
  ASSERT_NEAR(Tank()._auSource->outputVolume(), authored, kStep);

  audio_->SOUND.Mute(true);
  EXPECT_TRUE(Profile().bSoundMuted);
  EXPECT_TRUE(audio_->SOUND.Mute());
  // Muted output is compared exactly with 0, while an audible level gets a tolerance of one mixer
  // step, 1/128 or about 0.008.
  EXPECT_EQ(Tank()._auSource->outputVolume(), 0);
  EXPECT_TRUE(Tank().isPlaying());  // silent, not stopped
  for (auto& channel : audio_->SOUND.ARRAY_SOURCE_EXPLOSION) EXPECT_TRUE(channel->mute());
  EXPECT_FALSE(audio_->MUSIC.Mute());

  audio_->SOUND.Mute(false);
  EXPECT_FALSE(Profile().bSoundMuted);
  EXPECT_TRUE(Tank().isPlaying());
  EXPECT_NEAR(Tank()._auSource->outputVolume(), authored, kStep);
}

TEST_F(AudioManager, MuteSwitchesOfTheProfileApplyFromTheFirstFrame) {
  // The switches must be written before StartAudio, because the first frame it steps is what
  // copies them from the profile into the sources.
  Profile().bSoundMuted = true;
  Profile().bMusicMuted = false;
  StartAudio();
  Tank().Play();
  EXPECT_TRUE(audio_->SOUND._audioSource.mute());
  EXPECT_EQ(Tank()._auSource->outputVolume(), 0);
  EXPECT_TRUE(audio_->MUSIC.isPlaying());
  EXPECT_EQ(audio_->MUSIC.iTrack(), 0);  // the main theme, once, at start-up
  EXPECT_GT(audio_->MUSIC._audioSource.outputVolume(), 0);

  audio_->MUSIC.Mute(true);
  EXPECT_TRUE(Profile().bMusicMuted);
  EXPECT_EQ(audio_->MUSIC._audioSource.outputVolume(), 0);
  EXPECT_TRUE(audio_->MUSIC.isPlaying());
}

TEST_F(AudioManager, StopEndsEveryLoopButNotTheMusic) {
  StartAudio();
  Tank().Play();
  audio_->SOUND.GetSoundBG(SOUND_BG::car_enerby_bg)->Play();
  EXPECT_TRUE(Tank().isPlaying());
  audio_->SOUND.Stop();
  EXPECT_FALSE(Tank().isPlaying());
  EXPECT_FALSE(audio_->SOUND.GetSoundBG(SOUND_BG::car_enerby_bg)->isPlaying());
  EXPECT_TRUE(audio_->MUSIC.isPlaying());  // music has its own Stop
}

TEST_F(AudioManager, AnAdvertisementSilencesEverythingAndMusicReturnsToTheBattleVolume) {
  StartAudio();
  Tank().Play();
  audio_->MUSIC.Play();  // entering a battle
  audio_->MUSIC.SetVolume(0.3f);
  const float authored = Tank().fVolume;

  audio_->HandleAdsOpened();
  ExpectHeard(0, 0, 0);
  // The output is 0 while the remembered volume stays 0.3. If silencing overwrote it, closing the
  // advertisement would have only 0 to return to.
  EXPECT_FLOAT_EQ(audio_->MUSIC.CURRENT_VOLUME(), 0.3f);  // silencing is not remembered
  const nlohmann::json state = eng::Automation::State()["audio"];
  EXPECT_EQ(state["music"]["volume"], 0);
  // The stored float 0.3f widens to about 0.30000001 as a double, so an exact comparison with 0.3
  // would fail.
  EXPECT_NEAR(state["music"]["currentVolume"].get<double>(), 0.3, 1e-6);
  // Play() without an index picks a battle track at random, so only the name's prefix can be
  // checked; rfind from position 0 is a starts-with test.
  EXPECT_EQ(state["music"]["track"].get<std::string>().rfind("music_battle_", 0), 0u);
  // Silencing for an advertisement goes through the volume and leaves the player's mute switch as
  // it was.
  EXPECT_EQ(state["sound"]["muted"], false);

  audio_->HandleAdsClosed();
  ExpectHeard(1, authored, 0.3f);
}

TEST_F(AudioManager, ClosingThePauseScreenKeepsSilenceUntilTheLastPopUpCloses) {
  StartAudio();
  Tank().Play();
  audio_->MUSIC.Play();
  audio_->MUSIC.SetVolume(0.3f);
  const float authored = Tank().fVolume;

  ui_->Show(POP_UP::shop);  // only the pause screen silences
  ExpectHeard(1, authored, 0.3f);
  ui_->Hide(POP_UP::shop, 0);
  Frames(2);

  ui_->Show(POP_UP::pause);
  ExpectHeard(0, 0, 0);
  // The settings screen opens before the pause screen closes, so some pop-up is showing
  // throughout. Closing the pause screen alone must not bring the sound back; that waits until the
  // settings screen has gone too.
  ui_->Show(POP_UP::setting);  // opened from the pause screen
  ui_->Hide(POP_UP::pause, 0);
  Frames(2);
  ASSERT_FALSE(ui_->IsShowing(POP_UP::pause));
  ExpectHeard(0, 0, 0);

  ui_->Hide(POP_UP::setting, 0);
  Frames(2);
  ExpectHeard(1, authored, 0.3f);
}

TEST_F(AudioManager, EffectAndMusicVolumeRules) {
  StartAudio();
  Tank().Play();
  const float authored = Tank().fVolume;
  auto& sound = audio_->SOUND;
  auto& music = audio_->MUSIC;

  // A loop is either silent or at its own volume, whatever the effect volume.
  sound.SetVolume(0.3f);
  EXPECT_NEAR(Tank()._auSource->outputVolume(), authored, kStep);
  // The effect volume is clamped to 0..1: -2 becomes 0 and 7 becomes 1. Only reaching 0 affects
  // the loop, which kept its own volume at 0.3 and falls silent here.
  sound.SetVolume(-2);
  EXPECT_EQ(sound._audioSource.volume(), 0);
  EXPECT_EQ(Tank()._auSource->outputVolume(), 0);
  sound.SetVolume(7);
  EXPECT_EQ(sound._audioSource.volume(), 1);

  struct Case {
    float set, volume, current;
  };
  const float max = music.fMaxVolume;
  // The cap has to lie below 1, or the last row could not tell a clamp to fMaxVolume from a plain
  // clamp to 1.
  ASSERT_LT(max, 1);  // the authored channel volume caps the music
  // The rows share one manager, so their order matters: the 0.5 expected as the remembered volume
  // in rows two and three is left over from row one, and 0.2 then replaces it because it is above
  // 0.1.
  for (Case c : std::vector<Case>{
           {0.5f, 0.5f, 0.5f},
           {0.1f, 0.1f, 0.5f},  // at or below 0.1 the volume to return to stays
           {0, 0, 0.5f},
           {0.2f, 0.2f, 0.2f},
           {3, max, max},
       }) {
    music.SetVolume(c.set);
    EXPECT_NEAR(music._audioSource.volume(), c.volume, 1e-6) << c.set;
    EXPECT_NEAR(music.CURRENT_VOLUME(), c.current, 1e-6) << c.set;
  }
}

TEST_F(AudioManager, OneShotsByIdentifierAndAfterARealTimeDelay) {
  // A click long enough to be still sounding when the delayed one starts.
  const std::string click = Tone("click");
  // The identifier's integer value is the index into LIST_CLIP, so replacing that slot changes
  // what ui_click plays.
  StartAudio([&](TheAudioManager& a) { a.SOUND.LIST_CLIP[int(SOUND::ui_click)] = {click}; });
  // Counts the sounding channels of the whole mixer, including ones the manager already had
  // running, so the checks compare against the count taken beforehand.
  auto voices = [] { return Mix_Playing(-1); };
  const int before = voices();
  audio_->SOUND.PlaySound(SOUND(eng::EnumCount<SOUND>()));  // past the clip list
  EXPECT_EQ(voices(), before);
  audio_->SOUND.PlaySound(SOUND::ui_click);
  EXPECT_EQ(voices(), before + 1);

  engine_->clock().timeScale = 0;  // a paused battle
  // At 60 frames a second, 1.5 s is 90 frames. After 85 the click is still pending and after 95 it
  // has started, although game time stands still. The first click lasts 10 s, so both are counted
  // at the end.
  audio_->SOUND.PlaySound(SOUND::ui_click, 1.5f);
  Frames(85);
  EXPECT_EQ(voices(), before + 1);
  Frames(10);
  EXPECT_EQ(voices(), before + 2);
}

TEST_F(AudioManager, AFourthSimultaneousExplosionIsNotHeardAndNoneIsCutOff) {
  StartAudio();
  auto& sound = audio_->SOUND;
  ASSERT_EQ(sound.ARRAY_SOURCE_EXPLOSION.size(), 3u);
  std::vector<TheAudioManager::Clip> booms;
  for (const char* name : {"boom_1", "boom_2", "boom_3", "boom_4"})
    booms.push_back(eng::AudioSystem::Load(Tone(name)));
  // Three channels take the first three booms. The fourth finds no free one and is dropped, so
  // each channel still holds the clip it started with.
  for (const auto& boom : booms) sound.PlayExplosion(boom);

  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(sound.ARRAY_SOURCE_EXPLOSION[i]->isPlaying());
    EXPECT_EQ(sound.ARRAY_SOURCE_EXPLOSION[i]->clip(), booms[i]);
  }

  // Once one has ended, the next explosion takes that channel.
  sound.ARRAY_SOURCE_EXPLOSION[1]->Stop();
  sound.PlayExplosion(booms[3]);
  EXPECT_EQ(sound.ARRAY_SOURCE_EXPLOSION[1]->clip(), booms[3]);
  EXPECT_TRUE(sound.ARRAY_SOURCE_EXPLOSION[1]->isPlaying());
  EXPECT_EQ(sound.ARRAY_SOURCE_EXPLOSION[0]->clip(), booms[0]);
}

TEST_F(AudioManager, BattleTrackChoiceSkipsTheMainThemeAndClampsTheIndex) {
  StartAudio();
  auto& music = audio_->MUSIC;
  ASSERT_EQ(music.iTotalItem(), 3);

  struct Case {
    int index, track;
  };
  // With three tracks the battle range is 1 to 2, because track 0 is the main theme: -4 and 0 rise
  // to 1, and 9 drops to 2.
  for (Case c : std::vector<Case>{{-4, 1}, {0, 1}, {1, 1}, {2, 2}, {9, 2}}) {
    music.Play(c.index);
    EXPECT_EQ(music.iTrack(), c.track) << c.index;
    EXPECT_TRUE(music.isPlaying());
  }

  // A fixed seed makes the 40 draws repeatable. The set must equal {1, 2}, which demands that both
  // battle tracks turn up and that the theme at 0 never does.
  eng::Random::InitState(7);
  std::set<int> chosen;
  for (int i = 0; i < 40; ++i) {
    music.Play();
    chosen.insert(music.iTrack());
  }
  EXPECT_EQ(chosen, (std::set<int>{1, 2}));
}

TEST_F(AudioManager, BattleMusicWithoutABattleTrackDoesNothing) {
  // The first list holds only the theme, which must go on playing as track 0 through both Play
  // calls; the second is empty, so nothing plays and the track index stays -1.
  for (std::vector<eng::SoundPath> tracks :
       {std::vector<eng::SoundPath>{{"music_main"}}, std::vector<eng::SoundPath>{}}) {
    StartAudio([&](TheAudioManager& a) { a.MUSIC.LIST_TRACK_CLIP = tracks; });
    auto& music = audio_->MUSIC;
    const bool themePlays = !tracks.empty();
    EXPECT_EQ(music.isPlaying(), themePlays) << tracks.size();
    music.Play();
    music.Play(3);
    EXPECT_EQ(music.isPlaying(), themePlays) << tracks.size();
    EXPECT_EQ(music.iTrack(), themePlays ? 0 : -1) << tracks.size();
    // The fixture's engine outlives the loop pass, so the manager is destroyed and a frame stepped
    // before the next StartAudio creates another.
    engine_->Destroy(&audio_->gameObject());
    Frames(1);
  }
}

}  // namespace
