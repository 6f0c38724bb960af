#include "Corvane/Modules/Swoop/Swooper.h"

namespace Corvane {

void Swooper::Play() {
    m_Reverse = false;
    m_Playing = true;
    ++m_PlayCount;
}

void Swooper::PlayReverse() {
    m_Reverse = true;
    m_Playing = true;
    ++m_PlayCount;
}

void Swooper::Stop() {
    m_Playing = false;
    ++m_StopCount;
}

}  // namespace Corvane
