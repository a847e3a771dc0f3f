#pragma once

namespace hk {

class InputPage;

// A run over a store that cannot be written: the walk entry, the profile and the next
// challenge stay closed, whatever a later step would open.
void keepWritingClosed(InputPage& input);

} // namespace hk
