// The cloud-storage routes, as the hosts' clients use them: signed addresses onto Azurite, and the front end that
// keeps the blobs itself. Skipped when no Azurite runs beside the services (./check always starts one).
import assert from 'node:assert/strict';
import { createHash, randomUUID } from 'node:crypto';
import { before, describe, test } from 'node:test';

import { generateKeyPair, SignJWT } from 'jose';

import * as run from './support.js';

let settings;
const tokens = {};
before(async () => {
    settings = await run.servicesSettings();
    if (!settings.blobStore.url) return;
    for (const [username, password] of [['ada', 'counting-stars'], ['noor', 'wooden-box-x'],
                                      ['uma', 'glass-jar-0']]) {
        const { body } = await run.exchangeCode(settings, 'account', await run.signIn(settings, 'account',
                                                                                       { username, password }));
        tokens[username] = body.access_token;
    }
});
/// A test that needs the blob store, and is skipped without one.
const storageTest = (name, body) => test(name, async (t) => {
    if (!settings.blobStore.url) return t.skip('no Azurite runs beside the services');
    await body();
});

const md5 = (text) => createHash('md5').update(text).digest('base64');

/// A request to the stand-in as a signed-in user; the answer's body read as JSON when it has one.
async function ask(method, path, { as = 'ada', headers = {}, body } = {}) {
    const response = await fetch(`${settings.backendUrl}/${path}`, {
        method,
        headers: { ...(as ? { authorization: `Bearer ${tokens[as]}` } : {}), ...headers,
                   ...(body ? { 'content-type': 'application/json' } : {}) },
        body: body && JSON.stringify(body),
    });
    const text = await response.text();
    return { status: response.status, body: text ? JSON.parse(text) : undefined };
}

const provider = (method, path, options = {}) =>
    ask(method, `v2/storage/${path}`, { ...options, headers: { 'x-clientid': randomUUID(), ...options.headers } });

describe('the signed addresses', () => {
    storageTest('let a client write, read and delete a blob at the blob store, each only as asked', async () => {
        const path = `${randomUUID()}/glimmerax/state`;
        const create = await provider('POST', path);
        assert.equal(create.status, 200);
        const put = await fetch(create.body.token, {
            method: 'PUT', body: 'first',
            headers: { 'content-md5': md5('first'), 'x-ms-meta-data_generation': '3', 'x-ms-blob-type': 'BlockBlob' },
        });
        assert.equal(put.status, 201);
        const again = await fetch((await provider('POST', path)).body.token, {
            method: 'PUT', body: 'afresh', headers: { 'if-none-match': '*', 'x-ms-blob-type': 'BlockBlob' },
        });
        assert.equal(again.status, 409, 'a create only where there is no blob finds one');

        const read = (await provider('GET', path)).body.token;
        const head = await fetch(read, { method: 'HEAD' });
        assert.equal(head.headers.get('x-ms-meta-data_generation'), '3');
        assert.equal(await (await fetch(read)).text(), 'first');
        const overwrite = await fetch(read, { method: 'PUT', body: 'x', headers: { 'x-ms-blob-type': 'BlockBlob' } });
        assert.equal(overwrite.status, 403, 'an address for reading writes nothing');

        const write = (await provider('PUT', path)).body.token;
        const stale = await fetch(write, {
            method: 'PUT', body: 'second', headers: { 'if-match': '"0x0"', 'x-ms-blob-type': 'BlockBlob' },
        });
        assert.equal(stale.status, 412);

        const { inventory } = (await provider('GET', '')).body;
        assert.equal(inventory[path]['data_generation'], '3');
        assert.equal(inventory[path].md5hash, md5('first'));
        assert.deepEqual((await provider('GET', '', { as: 'noor' })).body.inventory[path], undefined,
                         "another user's blobs are not listed");

        const remove = (await provider('DELETE', path)).body.token;
        assert.equal((await fetch(remove, { method: 'DELETE', headers: { 'if-match': head.headers.get('etag') } }))
            .status, 202);
        assert.equal((await fetch(read, { method: 'HEAD' })).status, 404);
    });

    storageTest('are given only to a signed-in client that names itself, for a plain path', async () => {
        const cases = [
            { path: 'p/state', as: '', status: 401 },
            { path: 'p/state', as: '', headers: { authorization: `bearer ${tokens.ada}` }, status: 200 },
            { path: 'p/state', as: '', headers: { authorization: `Bearer ${tokens.ada}x` }, status: 401 },
            { path: 'p/state', headers: { 'x-clientid': '' }, status: 400 },
            { path: 'p/state', headers: { 'x-clientid': randomUUID().toUpperCase() }, status: 400 },
            { path: 'p/%0A/state', status: 400 },
            { path: 'p/a%5Cb/state', status: 400 },
            { path: 'p//state', status: 400 },
            { path: 'p/%zz', status: 400 },
            { path: 'x'.repeat(897), status: 414 },
            { path: 'x'.repeat(896), status: 200 },
        ];
        for (const c of cases) {
            const answer = await provider('GET', c.path, c);
            assert.equal(answer.status, c.status, c.path.slice(0, 20));
        }
        assert.equal((await provider('PATCH', 'p/state')).status, 405);
    });
});

describe('the front end', () => {
    const blob = (path, file, identifier, metadata = {}) =>
        ask('POST', `v1/storage/${path}`, { body: { File: Buffer.from(file).toString('base64'), Metadata: metadata,
                                                    Md5HashOfFileToReplace: identifier, Identifier: identifier } });

    storageTest('forgets every blob of one user when a test asks', async () => {
        const path = `${randomUUID()}/glimmerax/state`;
        const kept = { File: Buffer.from('kept').toString('base64'), Metadata: {}, Md5HashOfFileToReplace: md5('kept'),
                       Identifier: md5('kept') };
        for (const as of ['ada', 'uma'])
            assert.equal((await ask('POST', `v1/storage/${path}`, { as, body: kept })).status, 200, as);
        const forgotten = await fetch(`${settings.backendUrl}/control/storage/0c01-student-uma`, { method: 'DELETE' });
        assert.equal(forgotten.status, 204);
        assert.equal((await ask('GET', `v1/storage/meta/${path}`, { as: 'uma' })).status, 404);
        assert.equal((await ask('GET', `v1/storage/meta/${path}`)).status, 200, "another user's blobs stay");
    });

    storageTest('keeps a blob by the hash of its contents', async () => {
        const path = `${randomUUID()}/glimmerax/state`;
        assert.equal((await ask('GET', `v1/storage/meta/${path}`)).status, 404);
        assert.equal((await blob(path, 'first', 'not its hash')).status, 412, 'a create names the new hash');

        const created = await blob(path, 'first', md5('first'), { data_generation: '1' });
        assert.equal(created.status, 200);
        assert.equal(created.body.pathtoresource, path);
        assert.equal(created.body.metadata.md5hash, md5('first'));
        assert.equal(created.body.metadata.data_generation, '1');

        assert.equal((await blob(path, 'second', md5('other'))).status, 412);
        assert.equal((await blob(path, 'second', md5('second'))).status, 412, 'a create finds the blob there');
        // What it read comes back with the write, and is not taken for the blob's own.
        const updated = await blob(path, 'second', md5('first'), { ...created.body.metadata, data_generation: '2' });
        assert.equal(updated.status, 200);
        assert.equal(updated.body.metadata.md5hash, md5('second'));
        assert.equal(updated.body.metadata['content-length'], '6');

        const meta = await ask('GET', `v1/storage/meta/${path}`);
        assert.equal(meta.body.md5hash, md5('second'));
        assert.equal(meta.body.data_generation, '2');
        assert.match(meta.body['last-modified'], /GMT$/);
        const read = await ask('GET', `v1/storage/${path}`);
        assert.equal(Buffer.from(read.body.file, 'base64').toString(), 'second');
        assert.equal((await ask('GET', `v1/storage/${path}`, { as: 'noor' })).status, 404, "another user's");
        assert.equal((await ask('GET', 'v1/storage/')).body.inventory[path].md5hash, md5('second'));

        const deleteAs = (hash) => ask('DELETE', `v1/storage/${path}`, { body: { Md5HashOfFileToDelete: hash } });
        assert.equal((await deleteAs(md5('first'))).status, 412);
        assert.equal((await deleteAs(md5('second'))).status, 204);
        assert.equal((await ask('GET', `v1/storage/${path}`)).status, 404);
    });

    storageTest('refuses a body that it cannot store', async () => {
        const path = `${randomUUID()}/state`;
        // Each a body that would make the empty blob, but for one member.
        const empty = { File: '', Metadata: {}, Md5HashOfFileToReplace: md5(''), Identifier: md5('') };
        const cases = [
            { File: 'not base64!' },
            { Metadata: { Upper: '1' } },
            { Metadata: { 'x-y': '1' } },
            { Metadata: { note: 'line\nbreak' } },
            { Metadata: [] },
            { Identifier: 'another' },
        ];
        for (const c of cases)
            assert.equal((await ask('POST', `v1/storage/${path}`, { body: { ...empty, ...c } })).status, 400,
                         JSON.stringify(c));
        const asText = await fetch(`${settings.backendUrl}/v1/storage/${path}`, {
            method: 'POST', headers: { authorization: `Bearer ${tokens.ada}`, 'content-type': 'text/plain' },
            body: JSON.stringify(empty),
        });
        assert.equal(asText.status, 415);
        assert.equal((await ask('GET', `v1/storage/${path}`)).status, 404, 'nothing was stored');
        assert.equal((await ask('POST', `v1/storage/${path}`, { body: empty })).status, 200, 'but the body is good');
    });
});

describe('a student profile\'s own token', () => {
    const lio = '41d2b8f7-student-lio';
    const noor = '9c4e7d10-student-noor';
    const profileToken = async (id, as = 'ada') => {
        const response = await fetch(`${settings.backendUrl}/api/v2/profiles/${id}/token`,
                                     { headers: { authorization: `Bearer ${tokens[as]}` } });
        assert.equal(response.status, 200);
        return response.text();
    };
    /// A request signed with a token as the hosts' cloud clients send it, in the lower-case scheme.
    const withToken = (token, method, path, { headers = {}, body } = {}) => fetch(`${settings.backendUrl}/${path}`, {
        method,
        headers: { authorization: `bearer ${token}`, 'x-clientid': randomUUID(), ...headers,
                   ...(body ? { 'content-type': 'application/json' } : {}) },
        body: body && JSON.stringify(body),
    });
    const json = async (answer) => ({ status: answer.status, body: await answer.json() });

    storageTest('lets a teacher keep each student\'s state apart through both services', async () => {
        const [lioToken, noorToken] = [await profileToken(lio), await profileToken(noor)];
        const path = `${randomUUID()}/glimmerax/state`;
        const signedPut = await json(await withToken(lioToken, 'PUT', `v2/storage/${path}`));
        assert.equal(signedPut.status, 200);
        assert.equal((await fetch(signedPut.body.token, {
            method: 'PUT', body: 'level 7', headers: { 'x-ms-blob-type': 'BlockBlob' },
        })).status, 201);
        const signedGet = await json(await withToken(lioToken, 'GET', `v2/storage/${path}`));
        assert.equal(await (await fetch(signedGet.body.token)).text(), 'level 7');

        // The front end holds the same blobs: what the signed address wrote is read, and written again.
        const read = await json(await withToken(lioToken, 'GET', `v1/storage/${path}`));
        assert.equal(read.status, 200);
        assert.equal(Buffer.from(read.body.file, 'base64').toString(), 'level 7');
        const update = await withToken(lioToken, 'POST', `v1/storage/${path}`, { body: {
            File: Buffer.from('level 8').toString('base64'), Metadata: {},
            Md5HashOfFileToReplace: md5('level 7'), Identifier: md5('level 7'),
        } });
        assert.equal(update.status, 200);
        const again = await json(await withToken(lioToken, 'GET', `v2/storage/${path}`));
        assert.equal(await (await fetch(again.body.token)).text(), 'level 8');

        // Another profile's token, and the teacher's own, reach none of it.
        for (const other of [noorToken, tokens.ada]) {
            assert.equal((await withToken(other, 'GET', `v1/storage/${path}`)).status, 404);
            assert.equal((await json(await withToken(other, 'GET', 'v1/storage/'))).body.inventory[path], undefined);
            const elsewhere = await json(await withToken(other, 'GET', `v2/storage/${path}`));
            assert.equal((await fetch(elsewhere.body.token, { method: 'HEAD' })).status, 404);
        }
        assert.equal((await json(await withToken(lioToken, 'GET', 'v2/storage/'))).body.inventory[path].md5hash,
                     md5('level 8'));

        // The student signed in in person has the blobs that a teacher wrote for the profile.
        const noorPath = `${randomUUID()}/glimmerax/state`;
        assert.equal((await withToken(noorToken, 'POST', `v1/storage/${noorPath}`, { body: {
            File: Buffer.from('from school').toString('base64'), Metadata: {},
            Md5HashOfFileToReplace: md5('from school'), Identifier: md5('from school'),
        } })).status, 200);
        const inPerson = await ask('GET', `v1/storage/meta/${noorPath}`, { as: 'noor' });
        assert.equal(inPerson.body.md5hash, md5('from school'));
    });

    test('is refused once it expires, and when it is forged', async () => {
        // A few seconds, since a token's times are whole seconds and a loaded machine takes a while to ask.
        const { settings: shortLived } = await run.startServices(['--profile-token-lifetime', '5']);
        const { body } = await run.exchangeCode(shortLived, 'account', await run.signIn(
            shortLived, 'account', { username: 'ada', password: 'counting-stars' }));
        // Made before the token, which lives for one second of whole-second claims: it is asked for as a second
        // begins, so that the first use below still finds it good on a busy machine.
        const { privateKey } = await generateKeyPair('RS256');
        await new Promise((resolve) => setTimeout(resolve, 1000 - (Date.now() % 1000)));
        const answer = await fetch(`${shortLived.backendUrl}/api/v2/profiles/${lio}/token`,
                                   { headers: { authorization: `Bearer ${body.access_token}` } });
        const token = await answer.text();
        const claims = run.claimsOf(token);
        assert.equal(claims.exp - claims.iat, 5);
        const [header, , signature] = token.split('.');
        const asNoor = Buffer.from(JSON.stringify({ ...claims, sub: noor, exp: claims.exp + 3600 }))
            .toString('base64url');
        const ownKey = await new SignJWT({ ...claims, exp: claims.exp + 3600 })
            .setProtectedHeader(JSON.parse(Buffer.from(header, 'base64url'))).sign(privateKey);
        const list = (candidate) =>
            fetch(`${shortLived.backendUrl}/v1/storage/`, { headers: { authorization: `bearer ${candidate}` } });

        assert.equal((await list(token)).status, shortLived.blobStore.url ? 200 : 503);
        for (const forged of [`${header}.${asNoor}.${signature}`, ownKey])
            assert.equal((await list(forged)).status, 401);
        await new Promise((resolve) => setTimeout(resolve, (claims.exp + 1) * 1000 - Date.now()));
        for (const service of ['v1/storage/', 'v2/storage/p/state']) {
            const late = await fetch(`${shortLived.backendUrl}/${service}`, {
                headers: { authorization: `bearer ${token}`, 'x-clientid': randomUUID() },
            });
            assert.equal(late.status, 401, service);
        }
    });
});
