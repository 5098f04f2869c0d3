// The two cloud-storage services of the hosts, on one blob store:
// - "v2/storage" hands out signed addresses: the client then reads and writes the blob at the blob store itself, and
//   the address's signature is its only credential there;
// - "v1/storage", the front end, stores the blobs itself: contents travel as Base64 inside JSON, and a blob's version
//   is the MD5 hash of what is stored, which an update or a deletion must name.
// Both take the bearer token of the stand-in's sign-in, or a student profile's own token from the user backend, and
// keep each subject's blobs apart: a resource path names a blob among those of the token's subject alone.
import { createHash } from 'node:crypto';

import { BlobStore, BlobStoreError } from './blob_store.js';
import { HttpError, jsonBody } from './standin.js';

const longestPath = 896;
/// The permissions that a signed address of each access carries: create access may also replace.
const accessPermissions = { GET: 'r', POST: 'cw', PUT: 'w', DELETE: 'd' };
const base64Text = /^(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$/;
/// What the blob store takes as a metadata name.
const metadataKey = /^[a-z_][a-z0-9_]*$/;
/// What the front end says of every blob itself. A client that writes back what it read sends these too: they are
/// not stored, so that they never hide the true values.
const reportedKeys = ['filename', 'md5hash', 'identifier', 'etag', 'createdon', 'last-modified', 'content-length'];

const clientId = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;

const md5Of = (bytes) => createHash('md5').update(bytes).digest('base64');

function send(response, status, body) {
    const text = body === undefined ? '' : JSON.stringify(body);
    response.writeHead(status, text ? { 'content-type': 'application/json' } : {});
    response.end(text);
}

/// The segments of the resource path after the service's prefix, each decoded and checked: none may be empty, "." or
/// "..", or hold a control character or a backslash.
function resourcePath(rest) {
    let segments;
    try {
        segments = rest.split('/').map(decodeURIComponent);
    } catch {
        throw new HttpError(400, 'the resource path holds a malformed escape');
    }
    const path = segments.join('/');
    if (path.length > longestPath) throw new HttpError(414, `the resource path is longer than ${longestPath}`);
    // eslint-disable-next-line no-control-regex
    if (segments.some((s) => s === '' || s === '.' || s === '..' || /[\u0000-\u001f\u007f\\]/.test(s)))
        throw new HttpError(400, 'the resource path is not a path of segments');
    return path;
}

/// What the services say of a stored blob, from the blob store's answer headers.
function metadataOf(path, headers, extra = {}) {
    const metadata = {
        filename: path.split('/').pop(),
        md5hash: headers.get('content-md5') ?? '',
        etag: headers.get('etag') ?? '',
        createdon: headers.get('x-ms-creation-time') ?? extra.createdon ?? '',
        'last-modified': headers.get('last-modified') ?? '',
        'content-length': headers.get('content-length') ?? '',
    };
    for (const [name, value] of headers)
        if (name.startsWith('x-ms-meta-')) metadata[name.slice('x-ms-meta-'.length)] = value;
    return metadata;
}

function listedMetadata({ name, properties, metadata }) {
    return {
        filename: name.split('/').pop(),
        md5hash: properties['Content-MD5'] ?? '',
        etag: properties.Etag ?? '',
        createdon: properties['Creation-Time'] ?? '',
        'last-modified': properties['Last-Modified'] ?? '',
        'content-length': properties['Content-Length'] ?? '',
        ...metadata,
    };
}

/// A status of the blob store that means the request failed there, not that the caller asked amiss.
function storeFailure(answer, what) {
    return new BlobStoreError(502, `the blob store refused to ${what}: ${answer.status}`);
}

/// The update body of the front end, checked: {File, Metadata, Md5HashOfFileToReplace, Identifier}.
function updateBody(body) {
    if (typeof body !== 'object' || body === null || Array.isArray(body))
        throw new HttpError(400, 'the body must be a JSON object');
    const { File: file = null, Metadata: metadata = {}, Md5HashOfFileToReplace: expected = null } = body;
    if ((body.Identifier ?? null) !== expected)
        throw new HttpError(400, '"Identifier" and "Md5HashOfFileToReplace" name different blobs');
    if (file !== null && (typeof file !== 'string' || !base64Text.test(file)))
        throw new HttpError(400, '"File" must be Base64 text or null');
    if (expected !== null && typeof expected !== 'string')
        throw new HttpError(400, '"Md5HashOfFileToReplace" must be a text or null');
    if (typeof metadata !== 'object' || metadata === null || Array.isArray(metadata))
        throw new HttpError(400, '"Metadata" must be an object');
    const headers = {};
    for (const [key, value] of Object.entries(metadata)) {
        if (reportedKeys.includes(key)) continue;
        if (!metadataKey.test(key)) throw new HttpError(400, `the metadata key "${key}" is not lower-case letters`);
        if (value !== null && (typeof value !== 'string' || !/^[\x20-\x7e]*$/.test(value)))
            throw new HttpError(400, `the metadata "${key}" must be printable ASCII text`);
        headers[`x-ms-meta-${key}`] = value ?? '';
    }
    return { bytes: Buffer.from(file ?? '', 'base64'), expected, headers };
}

export class CloudStorage {
    /// `standIn` checks the bearer tokens; `blobStore` is `{url, key}` of the Azurite account, empty when there is none.
    constructor({ standIn, blobStore }) {
        this.standIn = standIn;
        this.store = BlobStore.configured(blobStore) ? new BlobStore(blobStore) : undefined;
        // A test forgets what a user keeps in the cloud, so that the user's next device is as their first.
        standIn.route('DELETE', '/control/storage/{owner}', { auth: 'none' }, async ({ params }) => {
            if (!this.store) return;
            for (const { name } of await this.store.list(`${params.owner}/`)) {
                const answer = await this.store.blob('DELETE', name, { permissions: 'd' });
                if (answer.status !== 202 && answer.status !== 404) throw storeFailure(answer, 'delete the blob');
            }
        });
    }

    /// Whether the request is one for these services.
    handles(request) {
        const { pathname } = new URL(request.url, 'http://127.0.0.1');
        return /^\/v[12]\/storage\//.test(pathname);
    }

    handle = async (request, response) => {
        try {
            const { pathname } = new URL(request.url, 'http://127.0.0.1');
            const [, service, rest] = /^\/(v[12])\/storage\/(.*)$/.exec(pathname);
            const user = await this.standIn.bearer(request);
            if (!user) throw new HttpError(401, 'a bearer token is needed');
            if (!this.store) throw new HttpError(503, 'the blob store is not configured');
            const owner = user.sub;
            const answer = service === 'v2' ? await this.#signedUrl(request, owner, rest)
                                            : await this.#frontEnd(request, owner, rest);
            send(response, answer === undefined ? 204 : 200, answer);
        } catch (error) {
            if (error instanceof HttpError) return send(response, error.status, { error: error.message });
            console.error(error);
            send(response, 500, { error: 'the stand-in failed' });
        }
    };

    /// The blob's name in the store: the subject's own folder, then the resource path.
    #name(owner, path) {
        return `${owner}/${path}`;
    }

    /// The subject's blobs, under their resource paths.
    async #inventory(owner) {
        const folder = `${owner}/`;
        const blobs = await this.store.list(folder);
        return { inventory: Object.fromEntries(blobs.map((b) => [b.name.slice(folder.length), listedMetadata(b)])) };
    }

    async #signedUrl(request, owner, rest) {
        if (!clientId.test(request.headers['x-clientid'] ?? ''))
            throw new HttpError(400, 'the request names no client in X-ClientId, as a GUID in lower case');
        if (rest === '') {
            if (request.method !== 'GET') throw new HttpError(405, 'the list is only read');
            return this.#inventory(owner);
        }
        const permissions = accessPermissions[request.method];
        if (!permissions) throw new HttpError(405, 'access is asked for with GET, POST, PUT or DELETE');
        const path = resourcePath(rest);
        await this.store.ensureContainer();
        return { token: this.store.signedUrl(this.#name(owner, path), permissions) };
    }

    async #frontEnd(request, owner, rest) {
        const { method } = request;
        if (rest === '') {
            if (method !== 'GET') throw new HttpError(405, 'the list is only read');
            return this.#inventory(owner);
        }
        if (method === 'GET' && rest.startsWith('meta/')) {
            const path = resourcePath(rest.slice('meta/'.length));
            return metadataOf(path, (await this.#head(owner, path)).headers);
        }
        const path = resourcePath(rest);
        if (method === 'GET') return this.#read(owner, path);
        if (!/^application\/json(;|$)/.test(request.headers['content-type'] ?? ''))
            throw new HttpError(415, 'the body must be application/json');
        if (method === 'POST') return this.#update(owner, path, updateBody(jsonBody(request)));
        if (method === 'DELETE') return this.#delete(owner, path, jsonBody(request));
        throw new HttpError(405, 'a blob is read with GET, written with POST and deleted with DELETE');
    }

    /// The blob's properties; a missing blob is a 404 of this service.
    async #head(owner, path, { missing = 'fail' } = {}) {
        const answer = await this.store.blob('HEAD', this.#name(owner, path), { permissions: 'r' });
        if (answer.status === 404) {
            if (missing === 'allow') return undefined;
            throw new HttpError(404, 'there is no such blob');
        }
        if (answer.status !== 200) throw storeFailure(answer, 'tell of the blob');
        return answer;
    }

    async #read(owner, path) {
        const answer = await this.store.blob('GET', this.#name(owner, path), { permissions: 'r' });
        if (answer.status === 404) throw new HttpError(404, 'there is no such blob');
        if (answer.status !== 200) throw storeFailure(answer, 'read the blob');
        const bytes = Buffer.from(await answer.arrayBuffer());
        return { file: bytes.toString('base64'), metadata: metadataOf(path, answer.headers) };
    }

    /// Replaces the blob when the caller names the hash of what is stored, or makes it when there is none and the
    /// caller names the hash of the new contents. The blob store checks that nothing came between.
    async #update(owner, path, { bytes, expected, headers }) {
        const current = await this.#head(owner, path, { missing: 'allow' });
        const md5 = md5Of(bytes);
        const stored = current?.headers.get('content-md5') ?? md5;
        if (expected !== stored) throw new HttpError(412, 'the blob is not the one that the request names');
        const condition = current ? { 'if-match': current.headers.get('etag') } : { 'if-none-match': '*' };
        const answer = await this.store.blob('PUT', this.#name(owner, path), {
            permissions: 'cw',
            headers: { ...condition, ...headers, 'content-md5': md5, 'x-ms-blob-type': 'BlockBlob',
                       'content-type': 'application/octet-stream' },
            body: bytes,
        });
        if (answer.status === 412 || answer.status === 409)
            throw new HttpError(412, 'the blob changed while it was written');
        if (answer.status !== 201) throw storeFailure(answer, 'write the blob');
        const createdon = current?.headers.get('x-ms-creation-time') ?? answer.headers.get('last-modified');
        const metadata = metadataOf(path, answer.headers, { createdon });
        for (const [name, value] of Object.entries(headers)) metadata[name.slice('x-ms-meta-'.length)] = value;
        metadata.md5hash = md5;
        metadata['content-length'] = String(bytes.length);
        return { pathtoresource: path, metadata };
    }

    async #delete(owner, path, body) {
        const expected = body?.Md5HashOfFileToDelete ?? null;
        const current = await this.#head(owner, path);
        if (expected !== current.headers.get('content-md5'))
            throw new HttpError(412, 'the blob is not the one that the request names');
        const answer = await this.store.blob('DELETE', this.#name(owner, path), {
            permissions: 'd', headers: { 'if-match': current.headers.get('etag') },
        });
        if (answer.status === 412) throw new HttpError(412, 'the blob changed while it was deleted');
        if (answer.status !== 202) throw storeFailure(answer, 'delete the blob');
        return undefined;
    }
}
