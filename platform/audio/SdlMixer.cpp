/*
 * Plays clips through SDL_mixer by turning each into a chunk once and giving each voice a channel.
 * Play finds or loads the chunk, takes a free channel, sets its volume and records the new voice
 * id there; later calls search the channels for that id and do nothing when it is gone. Three
 * vectors indexed by channel hold the voice id, its own volume and its group. OpenMixer turns to
 * the null mixer when neither a real nor a dummy device opens.
 */
#include "platform/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/NullMixer.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/Log.h"

namespace dw {
namespace {

// Maps 0..1 onto SDL_mixer's 0..MIX_MAX_VOLUME (128) with rounding: 0.5 gives 64 and 0.3 (38.4)
// gives 38.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// The sound libraries SDL loads (ALSA above all) print their own complaints straight to
// the terminal when no device answers; the game says it once in its log instead. While
// one of these lives, standard error goes nowhere.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        // Without a saved copy the constructor redirected nothing, so there is nothing to put
        // back.
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

bool OpenDevice() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    // SDL picks its driver when the audio subsystem starts, so it is shut down here to let Open's
    // second try take the dummy one.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::Open() {
    if (!OpenDevice()) {
        Log::Info(std::string("audio: no sound device (") + Mix_GetError() +
                  "), playing silent");
        // Without a device SDL gives up rather than falling back: ask for the dummy driver.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!OpenDevice()) {
            Log::Error(std::string("audio: cannot open the dummy driver either: ") +
                       Mix_GetError());
            return nullptr;
        }
    }
    return std::unique_ptr<SdlMixer>(new SdlMixer());
}

SdlMixer::SdlMixer() {
    Mix_AllocateChannels(kChannels);
    voiceOnChannel_.assign(kChannels, 0);
    channelOwnVolume_.assign(kChannels, 1.f);
    channelGroup_.assign(kChannels, AudioGroup::Effects);
    Mix_MasterVolume(MIX_MAX_VOLUME);
}

SdlMixer::~SdlMixer() {
    // The order matters: channels stop before their chunks are freed, and the chunks go before the
    // device closes.
    Mix_HaltChannel(-1);
    for (auto& [key, loaded] : chunks_) Mix_FreeChunk(loaded.chunk);
    QuietStderr quiet;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* SdlMixer::driver() const {
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "none";
}

void SdlMixer::HaltChunk(Mix_Chunk* chunk) {
    // Mix_GetChunk also reports the last chunk of a channel that has finished, so ids left behind
    // by ended voices are cleared too.
    for (int ch = 0; ch < channels(); ++ch)
        if (Mix_GetChunk(ch) == chunk) {
            Mix_HaltChannel(ch);
            voiceOnChannel_[ch] = 0;
        }
}

void SdlMixer::Unload(const AudioClip& clip) {
    auto it = chunks_.find(&clip);
    if (it == chunks_.end()) return;
    HaltChunk(it->second.chunk);
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
}

Mix_Chunk* SdlMixer::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(&clip);
    if (it != chunks_.end()) {
        // On a mismatch Unload also halts voices still playing the old chunk before that chunk is
        // freed and the clip is loaded anew.
        if (it->second.samples == clip.samples.data() && it->second.count == clip.samples.size())
            return it->second.chunk;
        Unload(clip);
    }
    const std::vector<uint8_t> wav = EncodeWav(clip);
    // The final 1 lets SDL_mixer close the stream itself. The chunk holds its own converted copy
    // of the sound, so the wav bytes may go when this method returns.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    if (!chunk) {
        Log::Error("audio: cannot load clip " + clip.name + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_[&clip] = Loaded{clip.samples.data(), clip.samples.size(), chunk};
    return chunk;
}

VoiceId SdlMixer::Play(const AudioClip& clip, bool loop, float volume) {
    if (clip.samples.empty()) return {};
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return {};
    // Channel -1 asks for the first free one. The last argument counts repeats after the first
    // pass: 0 plays once, -1 repeats without end.
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {  // every channel busy: grow rather than cut a sound off
        // The first growth goes from 32 to 64. All three vectors must follow SDL's channel count,
        // because channels() is the size of one of them and the loops index the others by it.
        const int more = channels() * 2;
        Mix_AllocateChannels(more);
        voiceOnChannel_.resize(more, 0);
        channelOwnVolume_.resize(more, 1.f);
        channelGroup_.resize(more, AudioGroup::Effects);
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) return {};
    }
    // A channel keeps the volume and group of whatever it played before, so both are set afresh
    // for the new voice.
    channelOwnVolume_[ch] = std::clamp(volume, 0.f, 1.f);
    channelGroup_[ch] = AudioGroup::Effects;
    ApplyVolume(ch);
    const VoiceId id{next_++};
    // A voice that finished by itself leaves its id here until the channel is taken again;
    // overwriting it makes the old id unknown.
    voiceOnChannel_[ch] = id.id;
    return id;
}

int SdlMixer::ChannelOf(VoiceId voice) const {
    // Zero marks a channel with no voice, so an empty id would otherwise match the first idle
    // channel.
    if (!voice) return -1;
    for (int ch = 0; ch < channels(); ++ch)
        if (voiceOnChannel_[ch] == voice.id) return ch;
    return -1;
}

void SdlMixer::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    voiceOnChannel_[ch] = 0;
}

void SdlMixer::ApplyVolume(int ch) {
    // A voice at 0.5 in a group at 0.5 gives 0.25, which SDL gets as 32. The master volume is left
    // out because SDL applies it separately.
    Mix_Volume(ch, MixVolume(channelOwnVolume_[ch] * groups_[Index(channelGroup_[ch])]));
}

void SdlMixer::SetVolume(VoiceId voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    channelOwnVolume_[ch] = std::clamp(volume, 0.f, 1.f);
    ApplyVolume(ch);
}

void SdlMixer::SetGroup(VoiceId voice, AudioGroup group) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    channelGroup_[ch] = group;
    ApplyVolume(ch);
}

void SdlMixer::SetGroupVolume(AudioGroup group, float volume) {
    groups_[Index(group)] = std::clamp(volume, 0.f, 1.f);
    for (int ch = 0; ch < channels(); ++ch)
        if (voiceOnChannel_[ch] && channelGroup_[ch] == group) ApplyVolume(ch);
}

int SdlMixer::channelVolume(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    // Passing -1 to Mix_Volume reads the volume without changing it.
    return ch >= 0 && Mix_Playing(ch) ? Mix_Volume(ch, -1) : -1;
}

void SdlMixer::SetPaused(VoiceId voice, bool paused) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

bool SdlMixer::IsPlaying(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    // Mix_Playing counts a paused channel as playing, so a paused voice still answers true.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlMixer::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.f, 1.f);
    Mix_MasterVolume(MixVolume(master_));
}

int SdlMixer::activeVoices() const {
    int n = 0;
    // The id alone does not prove a voice is alive, as it stays after a one-shot ends, so SDL is
    // asked as well.
    for (int ch = 0; ch < channels(); ++ch)
        if (voiceOnChannel_[ch] && Mix_Playing(ch)) ++n;
    return n;
}

std::unique_ptr<Mixer> OpenMixer() {
    if (auto sdl = SdlMixer::Open()) {
        Log::Info(std::string("audio: ") + sdl->driver() + ", " + std::to_string(sdl->channels()) +
                  " channels");
        return sdl;
    }
    Log::Info("audio: silent");
    return std::make_unique<NullMixer>();
}

}  // namespace dw
