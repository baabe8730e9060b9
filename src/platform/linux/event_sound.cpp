#include "platform/linux/event_sound.h"

// Only the declarations: libcanberra itself is opened at the first sound.
#include <canberra.h>
#include <dlfcn.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/linux/x_display.h"
#include "platform/types.h"

namespace poko::host {

namespace {

const char* EventId(std::uint32_t beep_type) {
  switch (beep_type) {
    case MB_ICONWARNING:
      return "dialog-warning";
    case MB_ICONQUESTION:
      return "dialog-question";
    case MB_ICONERROR:
      return "dialog-error";
    default:
      return "bell";
  }
}

// More waiting than this is a burst nobody would hear apart.
constexpr std::size_t kMaxWaiting = 4;

void Quiet(const char*, int, const char*, int, const char*, ...) {}

// alsa-lib writes its complaints (no sound card, say) to stderr at every
// sound it cannot play, eight lines a beep; the bell says it better. Once
// libcanberra has loaded it, they are turned off. Nothing is loaded here.
void SilenceAlsa() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  if (void* set = dlsym(alsa, "snd_lib_error_set_handler")) {
    reinterpret_cast<int (*)(ErrorHandler)>(set)(&Quiet);
  }
  dlclose(alsa);
}

struct CloseLibrary {
  void operator()(void* library) const noexcept { dlclose(library); }
};
using LibraryHandle = std::unique_ptr<void, CloseLibrary>;

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// The libcanberra calls we make, found in the library when the first sound
// is asked for: a program that never beeps loads neither it nor its codecs.
struct Canberra {
  // Empty when the library or one of the calls is missing.
  static std::optional<Canberra> Open(const std::string& file) {
    // Its sound drivers leave threads and handlers behind that must not
    // outlive their code: once loaded, the library stays.
    Canberra canberra{LibraryHandle(dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE))};
    void* library = canberra.library.get();
    if (library == nullptr || !Find(library, "ca_context_create", canberra.context_create) ||
        !Find(library, "ca_context_open", canberra.context_open) ||
        !Find(library, "ca_context_destroy", canberra.context_destroy) ||
        !Find(library, "ca_context_play_full", canberra.context_play_full) ||
        !Find(library, "ca_proplist_create", canberra.proplist_create) ||
        !Find(library, "ca_proplist_destroy", canberra.proplist_destroy) ||
        !Find(library, "ca_proplist_sets", canberra.proplist_sets)) {
      return std::nullopt;
    }
    return canberra;
  }

  LibraryHandle library;
  decltype(&ca_context_create) context_create = nullptr;
  decltype(&ca_context_open) context_open = nullptr;
  decltype(&ca_context_destroy) context_destroy = nullptr;
  decltype(&ca_context_play_full) context_play_full = nullptr;
  decltype(&ca_proplist_create) proplist_create = nullptr;
  decltype(&ca_proplist_destroy) proplist_destroy = nullptr;
  decltype(&ca_proplist_sets) proplist_sets = nullptr;
};

struct DestroyContext {
  decltype(&ca_context_destroy) destroy;
  void operator()(ca_context* context) const noexcept { destroy(context); }
};
using ContextHandle = std::unique_ptr<ca_context, DestroyContext>;

struct DestroyProplist {
  decltype(&ca_proplist_destroy) destroy;
  void operator()(ca_proplist* props) const noexcept { destroy(props); }
};
using ProplistHandle = std::unique_ptr<ca_proplist, DestroyProplist>;

}  // namespace

// Owns libcanberra, its context and the bell's display; all are used on its
// thread only. A request is an event id, or null for the bell alone.
class EventSound::Player {
 public:
  explicit Player(std::string library) : library_(std::move(library)), thread_([this] { Run(); }) {}

  ~Player() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  void Request(const char* event_id) {
    {
      std::lock_guard lock(mutex_);
      if (waiting_.size() >= kMaxWaiting) return;
      waiting_.push_back(event_id);
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      const char* event_id = nullptr;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) break;
        event_id = waiting_.front();
        waiting_.pop_front();
      }
      if (event_id == nullptr || !PlayEvent(event_id)) RingBell();
    }
    // Destroying the context cancels what still plays; its callbacks run here.
    context_.reset();
  }

  bool PlayEvent(const char* event_id) {
    if (!canberra_) {
      if (library_tried_) return false;
      library_tried_ = true;
      canberra_ = Canberra::Open(library_);
      if (!canberra_) return false;
    }
    const Canberra& ca = *canberra_;
    if (!context_) {
      ca_context* context = nullptr;
      if (ca.context_create(&context) != CA_SUCCESS) return false;
      context_ = ContextHandle(context, DestroyContext{ca.context_destroy});
      // Opening picks the sound driver and loads its libraries before the
      // first sound, so that they are quiet for that one too.
      ca.context_open(context);
      SilenceAlsa();
    }
    ca_proplist* created = nullptr;
    if (ca.proplist_create(&created) != CA_SUCCESS) return false;
    const ProplistHandle props(created, DestroyProplist{ca.proplist_destroy});
    if (ca.proplist_sets(props.get(), CA_PROP_EVENT_ID, event_id) != CA_SUCCESS) return false;
    return ca.context_play_full(context_.get(), 0, props.get(), &Player::Finished, this) ==
           CA_SUCCESS;
  }

  // Called by libcanberra, on a thread of its own, when a sound has ended;
  // a sound that failed only then (an undecodable file) still gets the bell.
  static void Finished(ca_context*, std::uint32_t, int error, void* player) {
    if (error == CA_SUCCESS || error == CA_ERROR_CANCELED) return;
    try {
      static_cast<Player*>(player)->Request(nullptr);
    } catch (...) {  // out of memory: the beep is lost
    }
  }

  void RingBell() {
    if (!bell_display_) bell_display_ = OpenDisplay();
    if (!bell_display_) return;
    XBell(bell_display_.get(), 0);
    XFlush(bell_display_.get());
  }

  const std::string library_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<const char*> waiting_;
  bool stopping_ = false;
  bool library_tried_ = false;
  std::optional<Canberra> canberra_;  // before the context, which it outlives
  ContextHandle context_{nullptr, DestroyContext{nullptr}};
  DisplayHandle bell_display_;
  std::thread thread_;  // last: starts once everything it uses exists
};

EventSound::EventSound(std::string library) : library_(std::move(library)) {}

EventSound::~EventSound() = default;

void EventSound::Play(std::uint32_t beep_type) noexcept {
  try {
    const std::lock_guard lock(starting_);
    if (!player_) player_ = std::make_unique<Player>(library_);
    player_->Request(EventId(beep_type));
  } catch (...) {  // out of memory, or no thread to be had: the beep is lost
  }
}

}  // namespace poko::host
