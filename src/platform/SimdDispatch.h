#pragma once

#include <initializer_list>
#include <span>
#include <vector>

// The vector kernels of the program are written for x86 processors; elsewhere
// only their plain ways are built.
#if defined(__x86_64__) || defined(__i386__)
#define JIGSAWS_X86_VECTORS 1
#endif

namespace jigsaws {

// The instructions a way of a kernel needs beyond plain C++, in the order of
// how much faster they usually are.
enum class TInstructionSet { Plain, Sse2, Avx2 };

// Whether this processor runs the instruction set.
bool ProcessorRuns(TInstructionSet set);

// One way of a kernel: its name for the tests' messages, what it needs, and
// the function.
template <class TFunction> struct TSimdVariant {
    const char* Name;
    TInstructionSet Needs;
    TFunction Run;
};

// The ways of one kernel this processor runs, from a list of all its ways
// written with the plain reference first and the fastest last. The tests run
// every way against the plain one; the program calls Best().
// TFunction is the kernel's function pointer type.
template <class TFunction> class TSimdKernel {
public:
    using TVariant = TSimdVariant<TFunction>;

    explicit TSimdKernel(std::initializer_list<TVariant> all,
                         bool (*runs)(TInstructionSet) = ProcessorRuns) {
        for (const TVariant& variant : all)
            if (variant.Needs == TInstructionSet::Plain || runs(variant.Needs))
                FRunnable.push_back(variant);
    }

    std::span<const TVariant> Variants() const { return FRunnable; }
    TFunction Best() const { return FRunnable.back().Run; }

private:
    std::vector<TVariant> FRunnable;
};

} // namespace jigsaws
