#pragma once

#include "tests/support/TestHttpServer.h"

// An answer of the elevation service as the tests script it.
inline TestHttpServer::Route elevationRoute(int status, const QByteArray& body,
                                            bool dropMidBody = false,
                                            bool closeWithoutAnswer = false) {
    TestHttpServer::Route route;
    route.status = status;
    route.body = body;
    route.dropMidBody = dropMidBody;
    route.closeWithoutAnswer = closeWithoutAnswer;
    return route;
}
