// The blob store behind the cloud-storage routes: an account of Azurite, reached with shared access signatures that
// are signed here with the account's key. The key never leaves this object: a signed address names what it allows,
// for a quarter of an hour.
import { createHmac, randomBytes } from 'node:crypto';

import { HttpError } from './standin.js';

const version = '2017-04-17';
const signedFor = 15 * 60 * 1000;
const timeLimit = 10000;
/// A listing is read page by page; no account of a test run comes near this.
const mostPages = 100;

/// What Azurite's answers mean for whoever asked the stand-in.
export class BlobStoreError extends HttpError {}

function xmlText(text) {
    return text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&apos;/g, "'")
        .replace(/&amp;/g, '&');
}

/// The first element of that name in a piece of XML, as text; nothing when there is none.
function element(xml, name) {
    const match = new RegExp(`<${name}>([\\s\\S]*?)</${name}>`).exec(xml);
    return match ? xmlText(match[1]) : undefined;
}

export class BlobStore {
    /// `url` is the account's address ("http://127.0.0.1:PORT/ACCOUNT"), `key` its key in Base64.
    constructor({ url, key }) {
        this.url = url.replace(/\/+$/, '');
        this.key = Buffer.from(key, 'base64');
        this.account = this.url.split('/').pop();
        this.container = `glimmerax-${randomBytes(6).toString('hex')}`;
        this.ready = undefined;
    }

    static configured({ url, key } = {}) {
        return Boolean(url && key);
    }

    #sign(lines) {
        return createHmac('sha256', this.key).update(lines.join('\n'), 'utf8').digest('base64');
    }

    #expiry() {
        return new Date(Date.now() + signedFor).toISOString().replace(/\.\d+Z$/, 'Z');
    }

    /// A service signature for one blob (`name` given) or for the container, with the given permissions.
    #serviceQuery(permissions, name) {
        const expiry = this.#expiry();
        const resource = `/blob/${this.account}/${this.container}${name === undefined ? '' : `/${name}`}`;
        const sig = this.#sign([permissions, '', expiry, resource, '', '', '', version, '', '', '', '', '']);
        const query = { sv: version, sr: name === undefined ? 'c' : 'b', sp: permissions, se: expiry, sig };
        return new URLSearchParams(query).toString();
    }

    #blobAddress(name) {
        return `${this.url}/${this.container}/${name.split('/').map(encodeURIComponent).join('/')}`;
    }

    /// The address at which a client may do what the permissions allow to that blob, and nothing else.
    signedUrl(name, permissions) {
        return `${this.#blobAddress(name)}?${this.#serviceQuery(permissions, name)}`;
    }

    async #fetch(url, options = {}) {
        try {
            return await fetch(url, { ...options, signal: AbortSignal.timeout(timeLimit) });
        } catch (error) {
            throw new BlobStoreError(502, `the blob store did not answer: ${error.cause?.code ?? error.name}`);
        }
    }

    /// Makes the container of this run once; a failure is tried again by the next request.
    async #container() {
        this.ready ??= (async () => {
            const expiry = this.#expiry();
            const sig = this.#sign([this.account, 'cw', 'b', 'c', '', expiry, '', '', version, '']);
            const query = new URLSearchParams({ restype: 'container', sv: version, ss: 'b', srt: 'c', sp: 'cw',
                                                se: expiry, sig });
            const answer = await this.#fetch(`${this.url}/${this.container}?${query}`, { method: 'PUT' });
            if (answer.status !== 201 && answer.status !== 409)
                throw new BlobStoreError(502, `the blob store made no container: ${answer.status}`);
        })().catch((error) => {
            this.ready = undefined;
            throw error;
        });
        return this.ready;
    }

    async ensureContainer() {
        await this.#container();
    }

    /// One request to a blob, signed for it; the answer is Azurite's own.
    async blob(method, name, { permissions, headers = {}, body } = {}) {
        await this.#container();
        return this.#fetch(this.signedUrl(name, permissions), { method, headers, body });
    }

    /// Every blob whose name starts with the prefix: its name, its properties and its metadata.
    async list(prefix) {
        await this.#container();
        const blobs = [];
        let marker = '';
        for (let page = 0; page < mostPages; ++page) {
            const query = new URLSearchParams({ restype: 'container', comp: 'list', include: 'metadata', prefix });
            if (marker) query.set('marker', marker);
            const answer = await this.#fetch(`${this.url}/${this.container}?${query}&${this.#serviceQuery('l')}`);
            if (answer.status !== 200) throw new BlobStoreError(502, `the blob store listed nothing: ${answer.status}`);
            const xml = await answer.text();
            for (const [, blob] of xml.matchAll(/<Blob>([\s\S]*?)<\/Blob>/g)) {
                const metadata = {};
                const inner = /<Metadata>([\s\S]*?)<\/Metadata>/.exec(blob)?.[1] ?? '';
                for (const [, key, value] of inner.matchAll(/<([\w-]+)>([\s\S]*?)<\/\1>/g))
                    metadata[key.toLowerCase()] = xmlText(value);
                const properties = /<Properties>([\s\S]*?)<\/Properties>/.exec(blob)?.[1] ?? '';
                blobs.push({
                    name: element(blob, 'Name'),
                    properties: Object.fromEntries(['Etag', 'Last-Modified', 'Creation-Time', 'Content-MD5',
                                                    'Content-Length'].map((p) => [p, element(properties, p)])),
                    metadata,
                });
            }
            marker = element(xml, 'NextMarker') ?? '';
            if (!marker) return blobs;
        }
        throw new BlobStoreError(502, 'the listing of the blob store does not end');
    }
}
