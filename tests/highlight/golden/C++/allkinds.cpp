// Ring buffer of samples, as a small real-world header would have it.
#ifndef RING_H
#define RING_H \
    1
#include <cstddef> /* size_t */

namespace dsp {

template <typename T, std::size_t N>
class Ring {
public:
    bool push(const T& value) {
        if (count_ == N) return false;   // full
        data_[(head_ + count_++) % N] = value;
        return true;
    }
    unsigned long total() const { return 0x1FUL + 10 * 1.5e+3; }
    const char* name() const { return "ring \"A\"\\"; }
    char sep() const { return '\''; }

private:
    /* storage
       and bookkeeping */
    T data_[N];
    std::size_t head_ = 0, count_ = 0;
};

inline void pause() {
    asm { mov eax, 1 /* spin */ }
    __asm nop;
}

}  // namespace dsp
#endif
int $bad = @x;
