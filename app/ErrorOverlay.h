#pragma once
// Red text over everything else on screen, so that an error is seen in the window and not only
// in a terminal nobody reads. Nothing is created until the first Show; the overlay takes no
// pointer events and stays across scene loads (a world reset removes it).

#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>

namespace Engine
{
class Text;
}

namespace Squad
{

class ErrorOverlay
{
public:
    // Above every authored canvas.
    static constexpr int32_t SORTING_ORDER = 30000;

    void Show(const std::string& text);
    // The text line once shown, else null.
    Engine::Text* Line() const;

private:
    void Build();

    Engine::Ref<Engine::Text> m_line;
};

} // namespace Squad
