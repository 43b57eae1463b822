// The modules' DirectSound: DirectSoundCreate hands out a proxy of the real
// device, whose buffers are proxies of the real buffers. A proxy passes
// every call on; Play alone is observed (a started clip is reported by the
// name of the resource its format record lies in) and can be made to fail.
// A device that cannot be made is refused before the real call.
//
// The proxies live in the host, so they outlive the module that made them:
// a reset releases what the modules left behind, as the end of their
// process would. Interfaces asked for through QueryInterface other than the
// two proxied ones are the real objects and go unobserved; the gauges ask
// for none.

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "host/win32/interception.h"

// dsound.h uses the wave format that mmsystem.h declares.
#include <mmsystem.h>

#include <dsound.h>

namespace win32_host {
namespace {

bool fault_device = false;
bool fault_play = false;

// What both proxies share: the real object behind them, their place among
// the live proxies of their kind, and COM's reference count, which is the
// real object's. The proxy goes when the real object does.
template <typename Derived, typename Interface> class Proxy : public Interface {
  public:
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    Interface* real() const { return real_; }

    // Every proxy of this kind still alive, oldest first.
    static std::vector<Derived*>& live() {
        static std::vector<Derived*> proxies;
        return proxies;
    }
    static Derived* find(Interface* candidate) {
        auto found = std::find(live().begin(), live().end(), candidate);
        return found != live().end() ? *found : nullptr;
    }

    // Lets go of the real object however many references remain.
    void discard() {
        while (real_->Release() != 0) {
        }
        forget();
    }

    HRESULT WINAPI QueryInterface(REFIID iid, void** out) override {
        if (out != nullptr && (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, Derived::iid()))) {
            *out = this;
            AddRef();
            return S_OK;
        }
        return real_->QueryInterface(iid, out);
    }
    ULONG WINAPI AddRef() override { return real_->AddRef(); }
    ULONG WINAPI Release() override {
        const ULONG left = real_->Release();
        if (left == 0)
            forget();
        return left;
    }

  protected:
    explicit Proxy(Interface* real) : real_(real) { live().push_back(self()); }
    ~Proxy() = default;

    Interface* const real_;

  private:
    Derived* self() { return static_cast<Derived*>(this); }
    void forget() {
        std::erase(live(), self());
        delete self();
    }
};

class BufferProxy final : public Proxy<BufferProxy, IDirectSoundBuffer> {
  public:
    BufferProxy(IDirectSoundBuffer* real, std::string sound_name)
        : Proxy(real), sound_name_(std::move(sound_name)) {}

    static const IID& iid() { return IID_IDirectSoundBuffer; }
    const std::string& sound_name() const { return sound_name_; }

    HRESULT WINAPI GetCaps(LPDSBCAPS caps) override { return real_->GetCaps(caps); }
    HRESULT WINAPI GetCurrentPosition(LPDWORD play, LPDWORD write) override {
        return real_->GetCurrentPosition(play, write);
    }
    HRESULT WINAPI GetFormat(LPWAVEFORMATEX format, DWORD size, LPDWORD written) override {
        return real_->GetFormat(format, size, written);
    }
    HRESULT WINAPI GetVolume(LPLONG volume) override { return real_->GetVolume(volume); }
    HRESULT WINAPI GetPan(LPLONG pan) override { return real_->GetPan(pan); }
    HRESULT WINAPI GetFrequency(LPDWORD frequency) override {
        return real_->GetFrequency(frequency);
    }
    HRESULT WINAPI GetStatus(LPDWORD status) override { return real_->GetStatus(status); }
    HRESULT WINAPI Initialize(LPDIRECTSOUND device, LPCDSBUFFERDESC desc) override;
    HRESULT WINAPI Lock(DWORD offset, DWORD bytes, LPVOID* region_1, LPDWORD size_1,
                        LPVOID* region_2, LPDWORD size_2, DWORD flags) override {
        return real_->Lock(offset, bytes, region_1, size_1, region_2, size_2, flags);
    }
    HRESULT WINAPI Play(DWORD reserved, DWORD priority, DWORD flags) override {
        if (fault_play)
            return DSERR_BUFFERLOST;
        const HRESULT result = real_->Play(reserved, priority, flags);
        if (SUCCEEDED(result)) {
            PlatformEvent event{};
            event.kind = PLATFORM_EVENT_SOUND_PLAYED;
            event.sound_name = sound_name_.c_str();
            notify(event);
        }
        return result;
    }
    HRESULT WINAPI SetCurrentPosition(DWORD position) override {
        return real_->SetCurrentPosition(position);
    }
    HRESULT WINAPI SetFormat(LPCWAVEFORMATEX format) override { return real_->SetFormat(format); }
    HRESULT WINAPI SetVolume(LONG volume) override { return real_->SetVolume(volume); }
    HRESULT WINAPI SetPan(LONG pan) override { return real_->SetPan(pan); }
    HRESULT WINAPI SetFrequency(DWORD frequency) override { return real_->SetFrequency(frequency); }
    HRESULT WINAPI Stop() override { return real_->Stop(); }
    HRESULT WINAPI Unlock(LPVOID region_1, DWORD size_1, LPVOID region_2, DWORD size_2) override {
        return real_->Unlock(region_1, size_1, region_2, size_2);
    }
    HRESULT WINAPI Restore() override { return real_->Restore(); }

  private:
    friend class Proxy;
    ~BufferProxy() = default;

    std::string sound_name_;
};

class DeviceProxy final : public Proxy<DeviceProxy, IDirectSound> {
  public:
    explicit DeviceProxy(IDirectSound* real) : Proxy(real) {}

    static const IID& iid() { return IID_IDirectSound; }

    HRESULT WINAPI CreateSoundBuffer(LPCDSBUFFERDESC desc, LPLPDIRECTSOUNDBUFFER out,
                                     IUnknown* outer) override {
        const HRESULT result = real_->CreateSoundBuffer(desc, out, outer);
        if (SUCCEEDED(result) && out != nullptr && *out != nullptr)
            *out = new BufferProxy(*out, name_of(desc));
        return result;
    }
    HRESULT WINAPI GetCaps(LPDSCAPS caps) override { return real_->GetCaps(caps); }
    HRESULT WINAPI DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original,
                                        LPLPDIRECTSOUNDBUFFER duplicate) override {
        BufferProxy* proxy = BufferProxy::find(original);
        const HRESULT result =
            real_->DuplicateSoundBuffer(proxy != nullptr ? proxy->real() : original, duplicate);
        if (SUCCEEDED(result) && proxy != nullptr && duplicate != nullptr && *duplicate != nullptr)
            *duplicate = new BufferProxy(*duplicate, proxy->sound_name());
        return result;
    }
    HRESULT WINAPI SetCooperativeLevel(HWND window, DWORD level) override {
        return real_->SetCooperativeLevel(window, level);
    }
    HRESULT WINAPI Compact() override { return real_->Compact(); }
    HRESULT WINAPI GetSpeakerConfig(LPDWORD config) override {
        return real_->GetSpeakerConfig(config);
    }
    HRESULT WINAPI SetSpeakerConfig(DWORD config) override {
        return real_->SetSpeakerConfig(config);
    }
    HRESULT WINAPI Initialize(LPCGUID device) override { return real_->Initialize(device); }

  private:
    friend class Proxy;
    ~DeviceProxy() = default;

    static std::string name_of(LPCDSBUFFERDESC desc) {
        const char* name = desc != nullptr ? wav_resource_at(desc->lpwfxFormat) : nullptr;
        return name != nullptr ? name : "";
    }
};

HRESULT WINAPI BufferProxy::Initialize(LPDIRECTSOUND device, LPCDSBUFFERDESC desc) {
    DeviceProxy* proxy = DeviceProxy::find(device);
    return real_->Initialize(proxy != nullptr ? proxy->real() : device, desc);
}

HRESULT WINAPI direct_sound_create(LPCGUID device_id, LPDIRECTSOUND* out, LPUNKNOWN outer) {
    if (fault_device) {
        if (out != nullptr)
            *out = nullptr;
        return DSERR_NODRIVER;
    }
    const HRESULT result = DirectSoundCreate(device_id, out, outer);
    if (SUCCEEDED(result) && out != nullptr && *out != nullptr)
        *out = new DeviceProxy(*out);
    return result;
}

} // namespace

const ImportReplacement sound_imports[] = {
    {"DSOUND.dll", "DirectSoundCreate", reinterpret_cast<const void*>(direct_sound_create)},
};
const std::size_t sound_import_count = std::size(sound_imports);

void reset_sound() {
    // Buffers first: each holds its device.
    while (!BufferProxy::live().empty())
        BufferProxy::live().back()->discard();
    while (!DeviceProxy::live().empty())
        DeviceProxy::live().back()->discard();
    fault_device = false;
    fault_play = false;
}

} // namespace win32_host

extern "C" {

void platform_fault_sound_device(int on) {
    win32_host::fault_device = on != 0;
}

void platform_fault_play(int on) {
    win32_host::fault_play = on != 0;
}

uint32_t platform_live_sound_buffers() {
    return static_cast<uint32_t>(win32_host::BufferProxy::live().size());
}

} // extern "C"
