// What both servers share for tests: a log of every request, and faults to inject into the next requests of a route.

import { Readable } from 'node:stream';

const faultKinds = ['status', 'delay', 'drop'];

export class ObserverError extends Error {}

function readBody(request) {
    return new Promise((resolve, reject) => {
        const chunks = [];
        request.on('data', (chunk) => chunks.push(chunk));
        request.on('end', () => resolve(Buffer.concat(chunks)));
        request.on('error', reject);
    });
}

/// The log keeps what a host sent, for its tests to check, but not what a person typed as a password.
function withoutPasswords(contentType, text) {
    if (!contentType?.startsWith('application/x-www-form-urlencoded')) return text;
    const form = new URLSearchParams(text);
    if (!form.has('password')) return text;
    form.set('password', '***');
    return form.toString();
}

/// A request like the one whose body has been read, which gives that body again to whoever reads it next.
function replay(request, body) {
    const copy = Readable.from(body.length ? [body] : []);
    const fields = ['method', 'url', 'headers', 'rawHeaders', 'httpVersion', 'httpVersionMajor', 'httpVersionMinor',
                    'socket', 'connection'];
    for (const field of fields)
        copy[field] = request[field];
    copy.rawBody = body;
    return copy;
}

/// The subject that the request's bearer token names, read without checking the token: faults only pick requests by
/// it. Nothing when there is no such token.
export function bearerSubject(request) {
    const [scheme, token] = (request.headers.authorization ?? '').split(' ');
    if (scheme !== 'Bearer' || !token) return undefined;
    try {
        return JSON.parse(Buffer.from(token.split('.')[1] ?? '', 'base64url').toString('utf8')).sub;
    } catch {
        return undefined;
    }
}

/// Checks a fault as a test asks for it: `{server, method, path, subject, count, status, body, delay, drop}`, where
/// `path` is the route's path without its query, `subject` the subject of the bearer token that the spoiled requests
/// carry (any when absent: routes that every profile shares are told apart by it), `count` the number of requests it
/// spoils (1 by default), `delay` milliseconds to wait before answering, and `drop` true to close the connection
/// without an answer.
function validFault(fault, servers) {
    if (typeof fault !== 'object' || fault === null) throw new ObserverError('a fault is a JSON object');
    const { server = 'standIn', method, path, subject, count = 1, status, body, delay, drop } = fault;
    if (!servers.includes(server)) throw new ObserverError(`"server" is one of ${servers.join(', ')}`);
    if (typeof path !== 'string' || !path.startsWith('/')) throw new ObserverError('"path" must start with /');
    if (method !== undefined && typeof method !== 'string') throw new ObserverError('"method" must be a text');
    if (subject !== undefined && typeof subject !== 'string') throw new ObserverError('"subject" must be a text');
    if (!Number.isInteger(count) || count < 1) throw new ObserverError('"count" must be a whole number above 0');
    if (status !== undefined && !(Number.isInteger(status) && status >= 100 && status <= 599))
        throw new ObserverError('"status" must be an HTTP status');
    if (delay !== undefined && !(Number.isInteger(delay) && delay >= 0 && delay <= 60000))
        throw new ObserverError('"delay" must be milliseconds, at most 60000');
    if (drop !== undefined && typeof drop !== 'boolean') throw new ObserverError('"drop" must be true or false');
    if (!faultKinds.some((kind) => fault[kind] !== undefined && fault[kind] !== false))
        throw new ObserverError(`a fault needs one of ${faultKinds.join(', ')}`);
    return { server, method: method?.toUpperCase(), path, subject, count, status, body, delay, drop };
}

export class Observer {
    constructor(servers) {
        this.servers = servers;
        this.requests = [];
        this.faults = [];
    }

    addFault(fault) {
        const valid = validFault(fault, this.servers);
        this.faults.push(valid);
        return valid;
    }

    clear() {
        this.requests = [];
        this.faults = [];
    }

    #takeFault(server, request, path) {
        const fault = this.faults.find(
            (f) => f.server === server && f.path === path && (f.method === undefined || f.method === request.method) &&
                (f.subject === undefined || f.subject === bearerSubject(request)));
        if (!fault) return undefined;
        if (--fault.count === 0) this.faults.splice(this.faults.indexOf(fault), 1);
        return fault;
    }

    /// Wraps a server's request handler. The body is read here and handed on, so that the log holds it.
    wrap(server, handler) {
        return async (request, response) => {
            const url = new URL(request.url, 'http://127.0.0.1');
            const body = await readBody(request);
            const entry = {
                server,
                method: request.method,
                path: url.pathname,
                query: Object.fromEntries(url.searchParams),
                headers: { ...request.headers },
                body: withoutPasswords(request.headers['content-type'], body.toString('utf8')),
                at: Date.now(),
            };
            this.requests.push(entry);
            const fault = this.#takeFault(server, request, url.pathname);
            if (fault) {
                entry.fault = { ...fault, count: undefined };
                if (fault.delay) await new Promise((resolve) => setTimeout(resolve, fault.delay));
                if (fault.drop) return request.socket.destroy();
                if (fault.status) {
                    const text = fault.body === undefined ? '' : JSON.stringify(fault.body);
                    response.writeHead(fault.status, text ? { 'content-type': 'application/json' } : {});
                    return response.end(text);
                }
            }
            handler(replay(request, body), response);
        };
    }
}
