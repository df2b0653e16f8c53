#pragma once

namespace Zevaz::cdm {

class CClientDataModel;

// What an object working for one data model keeps of it: the model, not owned.
class CDataModelLink {
public:
    explicit CDataModelLink(CClientDataModel* dataModel) noexcept : m_dataModel(dataModel) {}

    CClientDataModel* dataModel() const noexcept { return m_dataModel; }

protected:
    ~CDataModelLink() = default;
    CDataModelLink(const CDataModelLink&) = default;
    CDataModelLink& operator=(const CDataModelLink&) = default;

private:
    CClientDataModel* m_dataModel;
};

}  // namespace Zevaz::cdm
