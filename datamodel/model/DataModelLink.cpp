/*
 * Keeps one model pointer in two forms, the second converted to IDataModelBasics, which needs the
 * model's full class definition.
 */
#include "datamodel/model/DataModelLink.h"

#include "datamodel/model/ClientDataModel.h"

namespace Zevaz::cdm {

CDataModelLink::CDataModelLink(CClientDataModel* dataModel) noexcept
    : m_dataModel(dataModel), m_basics(dataModel) {}

}  // namespace Zevaz::cdm
