#!/usr/bin/env node
// Starts the authorization server and the stand-in on 127.0.0.1, each on a port that the kernel picks, and writes
// the settings that point a host at them. Runs until it is sent SIGTERM or SIGINT.
import { randomBytes } from 'node:crypto';
import { renameSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

import { exportJWK, generateKeyPair } from 'jose';

import { addAccountRoutes } from './lib/accounts.js';
import { addContentRoutes } from './lib/content.js';
import { addDiagnosticsRoutes } from './lib/diagnostics.js';
import { addFeedbackRoutes } from './lib/feedback.js';
import { addMilestoneRoutes } from './lib/milestones.js';
import { addSplitRoutes } from './lib/split.js';
import { CloudStorage } from './lib/cloud_storage.js';
import { addFamilyProfileRoutes } from './lib/family_profiles.js';
import { Fixtures, FixtureError } from './lib/fixtures.js';
import { Observer } from './lib/observer.js';
import { addFamilyRoutes } from './lib/family.js';
import { StandIn } from './lib/standin.js';

const here = dirname(fileURLToPath(import.meta.url));
const loopback = '127.0.0.1';
/// What the hosts' access tokens are for. It is a name, never an address that is reached.
const apiAudience = 'https://api.glimmerax.example/';
const nativeRedirect = `http://${loopback}/oauth/callback`;

const usage = `Usage: services.js [--fixtures FILE] [--settings FILE] [--access-token-lifetime SECONDS]
                   [--profile-token-lifetime SECONDS]
  --fixtures FILE  the users, students, teachers, classes and codes (${join(here, 'fixtures.json')})
  --settings FILE  where to write the settings for a host once both servers listen (only printed without it)
  --access-token-lifetime SECONDS  how long the access token of a sign-in or a refresh lasts (3600)
  --profile-token-lifetime SECONDS  how long a student profile's token for the cloud lasts (3600)
GLIMMERAX_AZURITE_URL and GLIMMERAX_AZURITE_KEY, when set, name the blob store of the cloud-storage routes, which
the settings give too.`;

function listen(handler) {
    const server = createServer((request, response) => handler.current(request, response));
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, loopback, () => resolve(server));
    });
}

const address = (server) => `http://${loopback}:${server.address().port}`;

async function signingKey() {
    const { privateKey } = await generateKeyPair('RS256', { extractable: true });
    return { ...(await exportJWK(privateKey)), kid: randomBytes(8).toString('hex'), alg: 'RS256', use: 'sig' };
}

function clientsOfTheHosts() {
    const native = { application_type: 'native', redirect_uris: [nativeRedirect], response_types: ['code'] };
    return [
        {
            ...native,
            client_id: 'glimmerax-account',
            client_name: 'Glimmerax Algebra',
            client_secret: randomBytes(24).toString('base64url'),
            token_endpoint_auth_method: 'client_secret_post',
            grant_types: ['authorization_code', 'refresh_token'],
        },
        {
            ...native,
            client_id: 'glimmerax-family',
            client_name: 'Glimmerax Algebra for families',
            token_endpoint_auth_method: 'none',
            grant_types: ['authorization_code', 'refresh_token', 'urn:ietf:params:oauth:grant-type:token-exchange'],
            deviceSecret: true,
        },
    ];
}

function hostSettings(client, scopes) {
    const clientSecret = client.client_secret ?? '';
    return { clientId: client.client_id, clientSecret, redirectUri: nativeRedirect, scopes };
}

function usageError(problem) {
    console.error(`services: ${problem}\n${usage}`);
    process.exitCode = 2;
}

async function main() {
    const options = { fixtures: { type: 'string' }, settings: { type: 'string' }, help: { type: 'boolean' },
                      'access-token-lifetime': { type: 'string', default: '3600' },
                      'profile-token-lifetime': { type: 'string', default: '3600' } };
    const { values } = parseArgs({ options });
    if (values.help) return console.log(usage);
    const lifetimes = {};
    for (const [name, option] of [['accessTokenLifetime', 'access-token-lifetime'],
                                  ['profileTokenLifetime', 'profile-token-lifetime']]) {
        lifetimes[name] = Number(values[option]);
        if (!Number.isInteger(lifetimes[name]) || lifetimes[name] < 1)
            return usageError(`--${option} takes a whole number of seconds, at least 1`);
    }
    const fixtures = Fixtures.read(values.fixtures ?? join(here, 'fixtures.json'));
    // Only now, so that bad fixtures are the one line said: the server warns of a Node.js that it does not support
    // as it loads.
    const { createAuthorizationServer, accountDeletionPath } = await import('./lib/authorization.js');
    const observer = new Observer(['authorization', 'standIn']);

    const authorizationHandler = { current: (request, response) => response.writeHead(503).end() };
    const standInHandler = { current: authorizationHandler.current };
    const [authorizationServer, standInServer] =
        await Promise.all([listen(authorizationHandler), listen(standInHandler)]);
    const issuer = address(authorizationServer);
    const clients = clientsOfTheHosts();
    const { provider, profileToken, stubAccountCode } = createAuthorizationServer(
        { issuer, fixtures, clients, apiAudience, signingKey: await signingKey(), ...lifetimes });
    authorizationHandler.current = observer.wrap('authorization', provider.callback());
    const standIn = new StandIn({ issuer, jwksUri: `${issuer}/jwks`, apiAudience, fixtures, observer });
    addAccountRoutes(standIn, { profileToken });
    addFamilyProfileRoutes(standIn);
    addSplitRoutes(standIn);
    addMilestoneRoutes(standIn);
    addContentRoutes(standIn);
    addDiagnosticsRoutes(standIn);
    addFeedbackRoutes(standIn);
    const blobStore = { url: process.env.GLIMMERAX_AZURITE_URL ?? '', key: process.env.GLIMMERAX_AZURITE_KEY ?? '' };
    const cloudStorage = new CloudStorage({ standIn, blobStore });
    addFamilyRoutes(standIn, { stubAccountCode, familyClient: clients[1].client_id, nativeRedirect });
    standInHandler.current = observer.wrap('standIn', (request, response) =>
        (cloudStorage.handles(request) ? cloudStorage.handle : standIn.handle)(request, response));

    const settings = {
        authorizationServer: {
            issuer,
            authorizationEndpoint: `${issuer}/auth`,
            tokenEndpoint: `${issuer}/token`,
            revocationEndpoint: `${issuer}/token/revocation`,
            endSessionEndpoint: `${issuer}/session/end`,
            accountDeletionEndpoint: `${issuer}${accountDeletionPath}`,
            jwksUri: `${issuer}/jwks`,
        },
        apiAudience,
        account: hostSettings(clients[0], ['public']),
        family: hostSettings(clients[1], ['openid', 'public']),
        backendUrl: address(standInServer),
        blobStore,
    };
    const text = `${JSON.stringify(settings, null, 2)}\n`;
    if (values.settings) {
        // Written whole, and readable by its owner alone: it holds the client secret.
        writeFileSync(`${values.settings}.new`, text, { mode: 0o600 });
        renameSync(`${values.settings}.new`, values.settings);
    } else {
        process.stdout.write(text);
    }

    const stop = () => {
        authorizationServer.close();
        standInServer.close();
        authorizationServer.closeAllConnections();
        standInServer.closeAllConnections();
    };
    process.once('SIGTERM', stop);
    process.once('SIGINT', stop);
}

main().catch((error) => {
    console.error(`services: ${error instanceof FixtureError ? error.message : error.stack}`);
    process.exit(2);
});
