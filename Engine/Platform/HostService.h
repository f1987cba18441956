#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "Engine/Director.h"

namespace vorpa {

/// A service that only the host can make. A run without it is wrongly assembled and cannot go on.
template <class T>
T& hostService() {
    if (T* service = director().findService<T>()) return *service;
    throw std::logic_error(std::string("the host has not provided ") + typeid(T).name());
}

}  // namespace vorpa
