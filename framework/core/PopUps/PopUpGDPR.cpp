/*
 * Registers the consent pop-up's object references with the field system, which is all the
 * behaviour this class adds to the base.
 */
#include "framework/core/PopUps/PopUpGDPR.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace MWGDPR::UI
{

void PopUpGDPR::Reflect(Engine::Fields& fields)
{
    // The base goes first, so inherited fields are reflected too; a reference left out of this
    // list would not be offered to Fields.
    PopUpBase::Reflect(fields);
    fields.Field("m_title", m_title);
    fields.Field("m_body", m_body);
    fields.Field("m_link", m_link);
    fields.Field("m_footer", m_footer);
    fields.Field("m_selectAcceptCheck", m_selectAcceptCheck);
    fields.Field("m_textOk", m_textOk);
    fields.Field("m_textGroup", m_textGroup);
    fields.Field("m_tick", m_tick);
    fields.Field("m_acceptGroup", m_acceptGroup);
    fields.Field("m_revokeGroup", m_revokeGroup);
    fields.Field("m_noThanks", m_noThanks);
    fields.Field("m_ok", m_ok);
}

} // namespace MWGDPR::UI
