// Preloaded into the game by kill-while-saving.sh: every sync takes as long as on a slow phone's flash, so that the
// game spends much of its time in the middle of a save, where a kill does the most harm.
#include <dlfcn.h>

#include <ctime>

extern "C" int fsync(int descriptor)
{
    using Sync = int (*)(int);
    static const auto real = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fsync"));
    constexpr timespec Pause{0, 40'000'000};
    ::nanosleep(&Pause, nullptr);
    return real(descriptor);
}
