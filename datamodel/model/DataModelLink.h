#pragma once

namespace Zevaz::cdm {

class CClientDataModel;
class IDataModelBasics;

// What an object working for one data model keeps of it: the model, not owned, and its few
// common questions for those that ask nothing else.
class CDataModelLink {
public:
    explicit CDataModelLink(CClientDataModel* dataModel) noexcept;

    CClientDataModel* dataModel() const noexcept { return m_dataModel; }
    IDataModelBasics* modelBasics() const noexcept { return m_basics; }

protected:
    ~CDataModelLink() = default;
    CDataModelLink(const CDataModelLink&) = default;
    CDataModelLink& operator=(const CDataModelLink&) = default;

private:
    CClientDataModel* m_dataModel;
    IDataModelBasics* m_basics;
};

}  // namespace Zevaz::cdm
