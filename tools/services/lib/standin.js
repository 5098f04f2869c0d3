// Our stand-in for the hosts' services that no standard server has. Each route is written from what the hosts must
// send and receive, never from the program's client code, so that a client's mistake fails its test.
import { createRemoteJWKSet, jwtVerify } from 'jose';

import { ObserverError, bearerSubject } from './observer.js';

export class HttpError extends Error {
    constructor(status, message, headers = {}) {
        super(message);
        this.status = status;
        this.headers = headers;
    }
}

/// An answer that goes out as text rather than JSON.
export class PlainText {
    constructor(text) {
        this.text = text;
    }
}

/// An answer of bytes with their content type, such as a picture.
export class FileAnswer {
    constructor(bytes, contentType) {
        this.bytes = bytes;
        this.contentType = contentType;
    }
}

/// An answer that sends the caller on to another address.
export class Redirect {
    constructor(location, status = 302) {
        this.location = location;
        this.status = status;
    }
}

function send(response, status, body, headers = {}) {
    if (body instanceof Redirect) return response.writeHead(body.status, { location: body.location, ...headers }).end();
    if (body instanceof FileAnswer) {
        response.writeHead(status, { 'content-type': body.contentType, ...headers });
        return response.end(body.bytes);
    }
    if (body instanceof PlainText) {
        response.writeHead(status, { 'content-type': 'text/plain; charset=utf-8', ...headers });
        return response.end(body.text);
    }
    const text = body === undefined ? '' : JSON.stringify(body);
    response.writeHead(status, { ...(text ? { 'content-type': 'application/json' } : {}), ...headers });
    response.end(text);
}

/// The segments of a path, each decoded; nothing when one holds a malformed escape.
function segmentsOf(pathname) {
    try {
        return pathname.split('/').slice(1).map(decodeURIComponent);
    } catch {
        return undefined;
    }
}

function jsonBody(request) {
    const text = request.rawBody?.toString('utf8') ?? '';
    if (!text) return undefined;
    try {
        return JSON.parse(text);
    } catch {
        throw new HttpError(400, 'the body is not JSON');
    }
}

/// Routes by method and path, where a segment "{name}" takes any one segment of the address, percent-decoded, as
/// `params.name`. A route's `auth` is "required" (a valid bearer token of the "public" API), "optional" (checked when
/// given) or "none"; its handler gets `{request, url, params, body, user, services}`, and what it gives is sent as
/// JSON, or as it stands when it is a `PlainText`.
export class StandIn {
    constructor({ issuer, jwksUri, apiAudience, fixtures, observer }) {
        this.fixtures = fixtures;
        this.observer = observer;
        this.routes = new Map();
        this.keys = createRemoteJWKSet(new URL(jwksUri));
        this.issuer = issuer;
        this.apiAudience = apiAudience;
        addControlRoutes(this);
        this.route('GET', '/health', { auth: 'optional' }, ({ user }) => ({
            status: 'ok',
            ...(user ? { subject: user.sub } : {}),
        }));
    }

    /// A route with `rawBody` reads the request's body itself, from `request.rawBody`.
    route(method, path, { auth = 'required', rawBody = false }, handler) {
        this.routes.set(`${method} ${path}`, { method, pattern: path.split('/').slice(1), auth, rawBody, handler });
    }

    /// The route of a request and the values of its "{name}" segments, or which methods the path takes instead.
    match(method, pathname) {
        const segments = segmentsOf(pathname);
        const methods = [];
        if (!segments) return { methods };
        for (const route of this.routes.values()) {
            if (route.pattern.length !== segments.length) continue;
            const params = {};
            const fits = route.pattern.every((part, index) => {
                if (!/^\{\w+\}$/.test(part)) return part === segments[index];
                params[part.slice(1, -1)] = segments[index];
                return segments[index] !== '';
            });
            if (!fits) continue;
            if (route.method === method) return { route, params };
            methods.push(route.method);
        }
        return { methods };
    }

    /// The claims of the request's bearer token, or nothing when it has none. A token that is not a valid access token
    /// of the "public" API is refused.
    async bearer(request) {
        const header = request.headers.authorization;
        if (header === undefined) return undefined;
        const challenge = (why) => ({ 'www-authenticate': `Bearer error="invalid_token", error_description="${why}"` });
        // The scheme is a name without case (RFC 7235): the cloud clients send "bearer".
        const match = /^bearer ([\w.~+/-]+=*)$/i.exec(header);
        if (!match) throw new HttpError(401, 'the authorization is not a bearer token', challenge('malformed'));
        try {
            const { payload } = await jwtVerify(match[1], this.keys, {
                issuer: this.issuer, audience: this.apiAudience, typ: 'at+jwt',
            });
            if (!String(payload.scope ?? '').split(' ').includes('public'))
                throw new Error('the token has no "public" scope');
            if (this.fixtures.isDeleted(payload.sub)) throw new Error('its account has been deleted');
            return payload;
        } catch (error) {
            throw new HttpError(401, `the bearer token is refused: ${error.message}`, challenge('refused'));
        }
    }

    handle = async (request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        // Exact routes first, so that "groups/join" is never taken for a class's id.
        const exact = this.routes.get(`${request.method} ${url.pathname}`);
        const { route, params, methods } =
            exact ? { route: exact, params: {} } : this.match(request.method, url.pathname);
        try {
            if (!route) {
                if (methods.length) throw new HttpError(405, 'the route takes another method');
                throw new HttpError(404, 'there is no such route');
            }
            const user = route.auth === 'none' ? undefined : await this.bearer(request);
            if (route.auth === 'required' && !user)
                throw new HttpError(401, 'a bearer token is needed', { 'www-authenticate': 'Bearer' });
            const body = route.rawBody ? undefined : jsonBody(request);
            const answer = await route.handler({ request, url, params, body, user, services: this });
            send(response, answer === undefined ? 204 : 200, answer);
        } catch (error) {
            if (error instanceof HttpError)
                return send(response, error.status, { error: error.message }, error.headers);
            if (error instanceof ObserverError) return send(response, 400, { error: error.message });
            console.error(error);
            send(response, 500, { error: 'the stand-in failed' });
        }
    };
}

/// What tests use to read the request log and to inject faults. Their own requests are left out of the log.
function addControlRoutes(standIn) {
    const { observer } = standIn;
    // `?subject=` keeps only the requests whose bearer token or path names it: the log of a whole test run is long.
    standIn.route('GET', '/control/requests', { auth: 'none' }, ({ url }) => {
        const subject = url.searchParams.get('subject');
        return observer.requests.filter((r) => !r.path.startsWith('/control/') &&
            (!subject || bearerSubject(r) === subject || r.path.includes(subject)));
    });
    standIn.route('POST', '/control/faults', { auth: 'none' }, ({ body }) => observer.addFault(body));
    standIn.route('DELETE', '/control', { auth: 'none' }, () => observer.clear());
}

/// The request's body read as JSON, for the routes that answer apart from the table above; nothing when it is empty.
export { jsonBody };
