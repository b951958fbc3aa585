// Fuzzes the cam text reader with arbitrary file contents. Whatever it accepts must
// also write out and read back with the same number of table rows, and the path a
// damaged file takes after an open (Compute, the state at its angle, the ranges) must
// finish with a bounded table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_scratch.h"
#include "model/lobrix.h"
#include "platform/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = fuzzsupport::ScratchDir() + "/in.txt";
    const std::string out = fuzzsupport::ScratchDir() + "/out.txt";
    fuzzsupport::WriteBytes(in, data, size);

    CLobrix m;
    {
        platform::Archive ar(in, platform::Archive::Mode::Load);
        if (!ar.IsOpen()) std::abort();
        m.ReadText(ar);
    }
    {
        CLobrix computed = m;
        computed.CloseTurn();
        computed.Compute();
        if (computed.Profile.ProfileTable.size() > 36000 + computed.LiftTable.size() + 2)
            std::abort();
        computed.MotionAt(computed.Display.Theta);
        computed.SetAngle(computed.Display.Theta);
        computed.MotionAt(computed.Display.Theta);
        for (int column = 0; column < 3; ++column)
            computed.GetRange(column);
    }
    {
        platform::Archive ar(out, platform::Archive::Mode::Store);
        m.WriteText(ar);
        if (!ar.Close()) std::abort();
    }
    CLobrix back;
    {
        platform::Archive ar(out, platform::Archive::Mode::Load);
        if (!back.ReadText(ar) || back.LiftTable.size() != m.LiftTable.size() ||
            back.Direction != m.Direction || back.Follower != m.Follower)
            std::abort();
        for (int i = 0; i < 6; ++i)
            if (back.Color[i] != m.Color[i]) std::abort();
        // The dynamics block, when read, is written and read back exactly.
        if (back.Dynamics.has_value() != m.Dynamics.has_value()) std::abort();
        if (m.Dynamics && (back.Dynamics->Mass != m.Dynamics->Mass ||
                           back.Dynamics->Spring != m.Dynamics->Spring ||
                           back.Dynamics->Preload != m.Dynamics->Preload ||
                           back.Dynamics->Damping != m.Dynamics->Damping ||
                           back.Dynamics->Load != m.Dynamics->Load))
            std::abort();
    }
    return 0;
}
